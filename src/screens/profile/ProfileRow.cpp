/*
 * Builds one profile card and paints its frame. The constructor lays out a column holding the
 * label as a title (with " : " appended) and the escaped value as detail text, and puts the
 * optional action widget at the row's end. paintEvent then draws the card behind that content: a
 * rounded fill inset by 5 pixels, plus a blue stroke along the leading edge and the top, mirrored
 * for right-to-left layouts. The label and value are also kept as plain strings for the accessors.
 */
#include "screens/profile/ProfileRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/DetailText.h"
#include "viewkit/TitleText.h"

ProfileRow::ProfileRow(const QString &label, const QString &value, QWidget *action, QWidget *parent)
    : KitView(parent), m_label(label), m_value(value)
{
    setObjectName(QStringLiteral("profileRow"));
    setAccessibleName(label);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(24, 10, 20, 10);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *title = new TitleText(label + QStringLiteral(" : "), true);
    title->setObjectName(QStringLiteral("rowLabel"));
    title->setVerticalMargins(4);
    DetailTextOptions options;
    options.emphasisColor = NamedColors::orange();
    options.readableOnCard = true;
    // The value is escaped first, so characters in a user's value that DetailText would read as
    // markup show as typed.
    auto *text = new DetailText(Markup::escape(value), options);
    text->setObjectName(QStringLiteral("rowValue"));
    text->setVerticalMargins(4);
    column->addWidget(title);
    column->addWidget(text);
    // Stretch 1 gives the text column all spare width, so the action keeps its own size at the end
    // of the row.
    row->addLayout(column, 1);
    // With no action, the text column fills the row. When there is one, the layout reparents it to
    // this row.
    if (action)
        row->addWidget(action, 0, Qt::AlignVCenter);
}

void ProfileRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset, so that rows side by side and one under another keep apart.
    const QRectF box = QRectF(rect()).adjusted(5, 5, -5, -5);
    const qreal radius = 25;
    QPainterPath card;
    card.addRoundedRect(box, radius, radius);
    // The page colour, so the row stands out on the content card.
    painter.fillPath(card, Styles::scaffoldBackgroundColor(this));

    // The blue line: down the leading edge, round the top-left corner and along the top.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QPainterPath edge;
    if (!rtl) {
        // Traced for a 300x100 row: box is (5,5)-(295,95), so the line starts at (5,70), rises to
        // (5,30), arcs through the rect (5,5,50,50) from 180 degrees clockwise to (30,5), and runs
        // to (270,5), stopping where the top-right corner's curve begins.
        edge.moveTo(box.left(), box.bottom() - radius);
        edge.lineTo(box.left(), box.top() + radius);
        edge.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
        edge.lineTo(box.right() - radius, box.top());
    } else {
        // Mirror image: starts on the right edge, and the arc sweeps counter-clockwise from 0 to
        // 90 degrees in the top-right corner's 50x50 rect.
        edge.moveTo(box.right(), box.bottom() - radius);
        edge.lineTo(box.right(), box.top() + radius);
        edge.arcTo(QRectF(box.right() - 2 * radius, box.top(), 2 * radius, 2 * radius), 0, 90);
        edge.lineTo(box.left() + radius, box.top());
    }
    // The round cap softens both open ends of the stroke.
    painter.setPen(QPen(NamedColors::blue(), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(edge);
}
