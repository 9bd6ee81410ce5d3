#include "admin/AdminCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"

namespace {
constexpr qreal radius = 12;
constexpr qreal line = 2;
} // namespace

AdminCard::AdminCard(QList<QWidget *> rows, QWidget *parent) : KitView(parent), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("adminRowCard"));
    m_column->setContentsMargins(14, 10, 12, 10);
    m_column->setSpacing(4);
    for (QWidget *row : rows)
        m_column->addWidget(row);
}

void AdminCard::addRow(QWidget *row)
{
    m_column->addWidget(row);
}

void AdminCard::addLayout(QLayout *layout)
{
    m_column->addLayout(layout);
}

void AdminCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 4, -2, -4);
    // The blue card peeks out above and before the card-coloured one: the line along the top
    // and leading edge, fading out at the far corners.
    QPainterPath outer;
    outer.addRoundedRect(box, radius, radius);
    painter.fillPath(outer, NamedColors::blue());
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(line, line, 0, 0), radius, radius);
    painter.fillPath(inner, Styles::cardColor(this));
}
