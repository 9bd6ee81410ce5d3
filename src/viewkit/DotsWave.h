/*
 * A fixed-size widget twice as wide as it is tall that lets mouse events pass through and animates
 * only while visible.
 */
#pragma once
// Loading animation: a wave of three staggered dots.
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class DotsWave : public QWidget
{
    Q_OBJECT
public:
    DotsWave(const QColor &color, int size, QWidget *parent = nullptr);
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
    // Held by value, and its current value is the cycle phase read in paintEvent.
    QVariantAnimation m_animation;
};
