#pragma once
// A screen's views are built, and so styled, before the screen is placed in the window: a view
// that chose its columns or sizes by the window's width class then chose them for the wrong
// window. This restyles the screen's views styled elsewhere once, when it is first shown where it belongs. The
// navigator installs it on every page it holds, the typed screen builders on every screen they make.
#include <QObject>

class QWidget;

class FirstShowRestyle : public QObject
{
    Q_OBJECT
public:
    // Watches screen (once, however often it is called; nothing when already shown); returns it.
    static QWidget *install(QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
