#pragma once
// The first review: the application's data, the AdMob identifiers to attach, the store images
// scraped from its store page, and the two decisions. Every field is checked before anything is
// sent, with the message beside the field; what the fields show is what is sent.
#include <QPointer>
#include <QStringList>
#include <optional>

#include "scraping/ImageFetcher.h"
#include "viewkit/KitView.h"

class InputField;
class DetailText;
class PictureView;
class AppAvatarRow;
class QTimer;
class Spinner;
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

    // The icon address an acceptance sends: the thumbnail field's text.
    QString thumbnail() const;
    const std::optional<QString> &thumbnailPreview() const { return m_preview; }
    const QStringList &screenshots() const { return m_screenshots; }
    QString note() const { return m_note; }
    // True once both store-page loads have ended.
    bool isScrapingDone() const { return m_scrapingDone; }
    // The line under "thumbNail": loading, or why the store page gave no pictures ("" when it did).
    QString scrapeStatus() const;

    void accept();
    void reject();

Q_SIGNALS:
    void scrapingDone();

private:
    enum class Check { None, Accept, Reject, Entry };

    QString m_name;
    QString m_url;
    qint64 m_appId;
    std::optional<ImageFetcher> m_imageFetcher;
    QString m_note = QStringLiteral("accepted");
    std::optional<QString> m_preview;
    QStringList m_screenshots;
    bool m_scrapingDone = false;
    // What the administrator has set by hand is never replaced by what the scraper brings.
    bool m_thumbnailEdited = false;
    bool m_screenshotsEdited = false;
    bool m_accepting = false;
    Check m_check = Check::None;
    QString m_iconProblem;
    // Typing settles before the preview follows the field, so each keystroke does not fetch.
    QTimer *m_previewTimer;

    InputField *m_pubToken;
    InputField *m_pubTxt;
    InputField *m_thumbnailField;
    InputField *m_screenshotField;
    InputField *m_reason;
    QWidget *m_previewHolder;
    QWidget *m_screenshotHolder;
    QWidget *m_scrapeRow;
    Spinner *m_spinner;
    DetailText *m_scrapeText;
    void showPreview();
    // The preview shows the field's address (when it is one), so that an acceptance can tell
    // whether the picture it sends loads.
    void previewFieldText();
    AppAvatarRow *thumbnailAvatar() const;
    std::optional<QString> screenshotsLoadMessage() const;
    // The previews still loading; an acceptance waits for them instead of refusing.
    QList<PictureView *> loadingPictures() const;
    void acceptOnceLoaded();
    void watchLoads();
    bool m_acceptWhenLoaded = false;
    QString m_scrapeProblem;
    void screenshotsArrived(const QStringList &screenshots);
    void showScrapeEnd(const QString &problem);
    // Shows each field's message for the decision; true when none has one.
    bool check(Check kind, const QList<InputField *> &fields);
    std::optional<QString> thumbnailMessage(const QString &text) const;
    std::optional<QString> screenshotMessage(const QString &text) const;
};
