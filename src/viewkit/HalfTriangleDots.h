/*
 * Declares a square loading indicator whose side equals the dot size. setDotSize refixes that
 * square, and the owned animation ticks only between show and hide events.
 */
#pragma once
// Loading animation: three dots running round a half triangle.
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class HalfTriangleDots : public QWidget
{
    Q_OBJECT
public:
    HalfTriangleDots(const QColor &color, int size, QWidget *parent = nullptr);
    void setDotSize(int size);
    void setColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    int m_size;
    QVariantAnimation m_animation;
};
