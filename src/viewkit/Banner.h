#pragma once
// One banner: a rounded coloured box with an icon, a bold title, a close button and an
// optional two-line text. A horizontal swipe dismisses it.
#include <QColor>
#include <QIcon>
#include <QWidget>

#include "viewkit/KitView.h"

class RoundedBox;

class Banner : public KitView
{
    Q_OBJECT
public:
    Banner(const QColor &colour, const QString &text, const QString &title, const QIcon &icon, QWidget *parent);

    const QString &title() const { return m_title; }
    const QString &text() const { return m_text; }
    QColor colour() const { return m_colour; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_colour;
    QString m_text;
    QString m_title;
    RoundedBox *m_box;
    qreal m_dragStart = -1;
    int m_dragOffset = 0;
};
