#pragma once
// A raised card (radius 25, blue-accent shadow, padding 5); with a transparent colour, a flat
// box without padding.
#include <QColor>

#include "viewkit/KitView.h"

class RoundedBox;

class Card : public KitView
{
    Q_OBJECT
public:
    explicit Card(QWidget *child, QColor color = {}, QWidget *parent = nullptr);

    void setColor(const QColor &color);
    bool isRaised() const;
    QColor effectiveColor() const;

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    RoundedBox *m_box;
};
