#pragma once
// The first review: the application's data, the AdMob identifiers to attach, the store images
// scraped from its store page, and the two decisions.
#include <QPointer>
#include <QStringList>
#include <optional>

#include "scraping/ImageFetcher.h"
#include "viewkit/KitView.h"

class InputField;
class QVBoxLayout;

class InitialReviewForm : public KitView
{
    Q_OBJECT
public:
    InitialReviewForm(const QString &name, const QString &url, const QString &description,
                           const QString &platform, qint64 appId, QWidget *parent = nullptr);

    // The store-page scraping, run once when the form opens.
    void thumbNailVoid();
    // Shows the screenshot previews of the list as it is now.
    void addScreenShotWidget();

    const QString &thumbnail() const { return m_thumbnail; }
    const std::optional<QString> &thumbnailPreview() const { return m_preview; }
    const QStringList &screenshots() const { return m_screenshots; }
    QString note() const { return m_note; }
    // True once both store-page loads have ended.
    bool isScrapingDone() const { return m_scrapingDone; }

    void accept();
    void reject();

Q_SIGNALS:
    void scrapingDone();

private:
    QString m_name;
    QString m_url;
    qint64 m_appId;
    std::optional<ImageFetcher> m_imageFetcher;
    QString m_note = QStringLiteral("accepted");
    QString m_thumbnail;
    std::optional<QString> m_preview;
    QStringList m_screenshots;
    bool m_scrapingDone = false;

    InputField *m_pubToken;
    InputField *m_pubTxt;
    InputField *m_thumbnailField;
    InputField *m_screenshotField;
    InputField *m_reason;
    QWidget *m_previewHolder;
    QWidget *m_screenshotHolder;
    void showPreview();
    void screenshotsArrived(const QStringList &screenshots);
};
