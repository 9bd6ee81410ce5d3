#pragma once
// A gradient card with a title, an optional two-line text and a "more info ..." link; its
// outer gradient travels round the card once every 10 s.
#include <QColor>
#include <QList>
#include <QVariantAnimation>
#include <functional>

#include "viewkit/KitView.h"

class MessageCard : public KitView
{
    Q_OBJECT
public:
    static constexpr int lapMs = 10'000;
    MessageCard(const QString &title, const QString &text, QList<QColor> colors, std::function<void()> onMoreInfo,
                QWidget *parent = nullptr);

    // Start of the outer gradient at a point of the lap (0 to 1), in fractions of the box;
    // the end is always the opposite point through the centre.
    static QPointF gradientStart(qreal lap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QRectF outerRect() const;
    QList<QColor> m_colors;
    QVariantAnimation m_lap;
};
