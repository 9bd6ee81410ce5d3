#pragma once
// Shows one transient banner for a build context. Returns at once; the banner appears after
// the current work (and after any banner already queued) in the window's banner host.
#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

class BannerPoster
{
public:
    explicit BannerPoster(QWidget *context) : m_context(context) {}

    void show(const QColor &colour, const QString &text, const QString &title, const QIcon &icon) const;

    // White icons for the banners.
    static QIcon successIcon();
    static QIcon warningIcon();
    static QIcon copyIcon();

private:
    QPointer<QWidget> m_context;
};
