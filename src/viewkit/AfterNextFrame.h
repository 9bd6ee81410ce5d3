#pragma once
// Work that the first picture of a page does not need: run once the page's window has painted
// its next frame with the page on screen, right after that frame.
#include <QObject>
#include <functional>

class QWidget;

class AfterNextFrame : public QObject
{
    Q_OBJECT
public:
    // Calls then (on widget's thread, never after widget is gone) after the next frame of the
    // window that shows widget; a hidden widget waits until it is shown.
    static void call(QWidget *widget, std::function<void()> then);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    AfterNextFrame(QWidget *widget, std::function<void()> then);
    QWidget *m_widget;
    std::function<void()> m_then;
    bool m_watchingWindow = false;
    void watchWindow();
};
