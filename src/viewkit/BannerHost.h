#pragma once
// The window's banner host: shows one banner at a time, in the order requested, each for 2 s
// (or until closed or swiped away), floating over the content near the bottom edge.
#include <QColor>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "viewkit/Banner.h"
class Timer;
class QWidget;

class BannerHost : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QColor colour;
        QString text;
        QString title;
        QIcon icon;
    };

    static constexpr int visibleMs = 2000;

    // Hosts banners over window (a top-level widget), which owns the host.
    explicit BannerHost(QWidget *window);

    // The host of the window that holds context; nullptr when it is gone or in no hosted window.
    static BannerHost *of(const QWidget *context);

    void enqueue(Request request);
    // Hides the banner shown now (the next one follows).
    void dismissCurrent();

    Banner *current() const { return m_current; }
    int pendingCount() const { return int(m_queue.size()); }
    // Lays the current banner out again (window resized).
    void place();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void bannerShown(const QString &title);
    void bannerHidden(const QString &title);

private:
    QWidget *m_window;
    QList<Request> m_queue;
    QPointer<Banner> m_current;
    QPointer<Timer> m_timer;
    void showNext();
};
