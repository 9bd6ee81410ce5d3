#pragma once
// Scroll bars whose thumb shows only while the content moves, the pointer rests on the bar or
// the thumb is dragged, and fades out shortly after. The thumb is drawn by ScrollBarStyle, which
// keys on the bar's "scrolling" property.
#include <QObject>

class QScrollBar;

class TransientScrollBars : public QObject
{
    Q_OBJECT
public:
    static constexpr int lingerMs = 900;

    // Watches every scroll bar of the application from now on (once; later calls do nothing).
    static void install();
    static bool isShowing(const QScrollBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    static void attach(QScrollBar *bar);
    static void setShowing(QScrollBar *bar, bool showing);
    static void flash(QScrollBar *bar);
};
