#pragma once
// The window's banner host: shows banners in the order requested, each for 2 s (or until closed,
// swiped away or dismissed with Escape), stacked upwards from the bottom edge, at most three at a
// time; the stack moves out of the way of the control the user has just pressed.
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
    static constexpr int maxShown = 3;
    static constexpr int gap = 8;

    // Hosts banners over window (a top-level widget), which owns the host.
    explicit BannerHost(QWidget *window);

    // The host of the window that holds context; nullptr when it is gone or in no hosted window.
    static BannerHost *of(const QWidget *context);

    void enqueue(Request request);
    // Hides the newest banner shown (the next waiting one follows).
    void dismissCurrent();

    // The newest banner shown, nullptr when none is.
    Banner *current() const;
    // The banners shown, from the bottom of the stack (the oldest) up.
    QList<Banner *> shown() const;
    int pendingCount() const { return int(m_queue.size()); }
    // The control pressed last in the window, which the stack keeps clear of.
    QWidget *lastPressed() const { return m_pressed; }
    // Lays the banners out again (window resized, a banner came or went).
    void place();

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void bannerShown(const QString &title);
    void bannerHidden(const QString &title);

private:
    struct Shown
    {
        QPointer<Banner> banner;
        QPointer<Timer> timer;
    };
    QWidget *m_window;
    QList<Request> m_queue;
    QList<Shown> m_shown;
    QPointer<QWidget> m_pressed;
    bool m_swallowEscape = false;
    void showNext();
    void dismiss(Banner *banner);
    bool ownsKeyEvent(QObject *watched) const;
};
