/*
 * Lays out a RoundedBox holding the child inside margins, and paints a blue-accent shadow under
 * the box while the card is raised. restyle sets the box colour, the inner padding and the outer
 * margins from the raised state, so setColor only has to store the colour and call it.
 */
#include "viewkit/Card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/BoxShadow.h"
#include "viewkit/RoundedBox.h"

Card::Card(QWidget *child, QColor color, QWidget *parent)
    : KitView(parent), m_color(color), m_box(new RoundedBox(this))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 6);
    outer->addWidget(m_box);
    m_box->setRadius(25);
    auto *inner = new QVBoxLayout(m_box);
    inner->setContentsMargins(0, 0, 0, 0);
    if (child)
        inner->addWidget(child);
    restyle();
}

void Card::setColor(const QColor &color)
{
    m_color = color;
    restyle();
}

bool Card::isRaised() const
{
    // Only a valid, fully transparent colour makes the card flat; the default invalid colour
    // counts as raised and takes the theme's card colour.
    return !(m_color.isValid() && m_color == QColor(Qt::transparent));
}

QColor Card::effectiveColor() const
{
    if (!isRaised())
        return Qt::transparent;
    return m_color.isValid() ? m_color : Styles::cardColor(this);
}

void Card::restyle()
{
    const bool raised = isRaised();
    m_box->setColor(effectiveColor());
    const int pad = raised ? 5 : 0;
    m_box->layout()->setContentsMargins(pad, pad, pad, pad);
    layout()->setContentsMargins(raised ? QMargins(4, 2, 4, 6) : QMargins());
    update();
}

void Card::paintEvent(QPaintEvent *)
{
    if (!isRaised())
        return;
    QColor c = NamedColors::blueAccent();
    c.setAlphaF(0.35);
    QPainter painter(this);
    BoxShadow{10, {0, 2}, c}.paint(painter, m_box);
}
