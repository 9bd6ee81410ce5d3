/*
 * Lays out a rounded box inset by a margin on every side: an icon, a bold white one-line title, a
 * close button and, when text is given, an escaped two-line body. paintEvent draws only the shadow
 * in that margin, behind the box. Press, move and release drag the banner sideways. A long enough
 * swipe or the close button emits closeRequested, and the banner never removes itself, so whoever
 * listens to that signal must.
 */
#include "viewkit/Markup.h"
#include "viewkit/Banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "viewkit/BoxShadow.h"
#include "viewkit/DetailText.h"
#include "viewkit/Fonts.h"
#include "viewkit/Icons.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/ReadableFill.h"

namespace {
constexpr int outer = 8; // room for the shadow
constexpr int inner = 14;
} // namespace

Banner::Banner(const QColor &colour, const QString &text, const QString &title, const QIcon &icon, QWidget *parent)
    : KitView(parent), m_colour(colour), m_text(text), m_title(title), m_box(new RoundedBox(this))
{
    setObjectName(QStringLiteral("banner"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(outer, outer, outer, outer);
    outerLayout->addWidget(m_box);

    // The fill is the caller's colour passed through ReadableFill for white text, because every
    // label on the box is drawn in white.
    m_box->setColor(ReadableFill::underWhiteText(colour));
    m_box->setRadius(12);

    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(inner, 10, 8, 10);
    column->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *iconLabel = new QLabel(m_box);
    iconLabel->setPixmap(icon.pixmap(QSize(26, 26)));
    iconLabel->setFixedSize(26, 26);
    row->addWidget(iconLabel);

    auto *titleLabel = new MarkupLabel(m_box);
    titleLabel->setObjectName(QStringLiteral("bannerTitle"));
    titleLabel->setMaxLines(1);
    titleLabel->setRuns({{title, Fonts::standard(18, 700), Qt::white}});
    // An Ignored horizontal policy stops a long title from widening the banner; the label keeps to
    // one line instead.
    titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(titleLabel, 1);

    auto *close = new QToolButton(m_box);
    close->setObjectName(QStringLiteral("bannerClose"));
    close->setAutoRaise(true);
    close->setIcon(Icons::icon(QStringLiteral("close"), Qt::white));
    close->setIconSize(QSize(20, 20));
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close message"));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
    connect(close, &QToolButton::clicked, this, [this] {
        if (window())
            Q_EMIT closeRequested();
    });
    row->addWidget(close);
    column->addLayout(row);

    if (!text.isEmpty()) {
        DetailTextOptions options;
        options.color = Qt::white;
        options.maxLines = 2;
        // Messages often carry the backend's words: never read as markup.
        auto *body = new DetailText(Markup::escape(text), options, m_box);
        body->setObjectName(QStringLiteral("bannerText"));
        body->setVerticalMargins(2);
        column->addWidget(body);
    }
}

// The box is laid out at the width less both margins, and the margins are added back to its
// height: at width 400 the box gets 384 and the result is its height plus 16.
int Banner::heightForWidth(int width) const
{
    return m_box->layout()->totalHeightForWidth(width - 2 * outer) + 2 * outer;
}

void Banner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The shadow is painted by the banner itself around the box's geometry, so it lands in the
    // margin reserved by outer.
    BoxShadow{12, {0, 3}, QColor(0, 0, 0, 90)}.paint(painter, m_box);
}

void Banner::mousePressEvent(QMouseEvent *event)
{
    // Global x is used so that moving the banner while dragging does not shift the reference
    // point.
    m_dragStart = event->globalPosition().x();
    m_dragOffset = 0;
}

void Banner::mouseMoveEvent(QMouseEvent *event)
{
    // A negative start means no drag is in progress; release sets it back to -1.
    if (m_dragStart < 0)
        return;
    const int dx = int(event->globalPosition().x() - m_dragStart);
    // m_dragOffset is what has already been applied, so each move shifts only the difference:
    // after 20 px, a pointer at +30 moves the banner 10 px more.
    move(x() + dx - m_dragOffset, y());
    m_dragOffset = dx;
}

void Banner::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragStart < 0)
        return;
    // For a banner 400 wide the limit is 100: a release at dx 120 emits closeRequested, one at dx
    // 60 moves it back 60 px to where it started.
    const int dx = m_dragOffset;
    m_dragStart = -1;
    m_dragOffset = 0;
    // A swipe over a quarter of the banner's width dismisses it; a shorter one snaps back.
    if (qAbs(dx) > width() / 4) {
        Q_EMIT closeRequested();
    } else {
        move(x() - dx, y());
    }
}
