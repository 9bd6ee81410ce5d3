/*
 * Builds a page as a horizontal row of left margin, scroll area and right margin. The scroll area
 * holds a column with the header bar, an optional header row, 20 px of space, the content card and
 * a closing stretch. The constructor builds everything once, and restyle sets the width-class
 * spacing, margin visibility and colours. fullHeightForWidth reproduces the row's split to ask the
 * column for the height it needs, so it depends on which margins the last restyle made visible.
 */
#include "viewkit/PageFrame.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "viewkit/FormResponsive.h"
#include "viewkit/PageScroll.h"
#include "viewkit/PageStack.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/Card.h"
#include "viewkit/Icons.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/ThemeSwitch.h"
#include "viewkit/TitleText.h"

namespace {

// The scrolled column: its height follows its width.
class Column : public QWidget
{
public:
    using QWidget::QWidget;
    // The column reports height-for-width so that wrapped text in the page grows the scrolled
    // height instead of being clipped.
    bool hasHeightForWidth() const override { return true; }
    // The column needs a layout for this; PageFrame sets m_contentLayout on it in the constructor.
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
};

int spacingFor(WidthClass widthClass)
{
    // Desktop spacing is 10, tablet 6, and mobile falls out of the switch to 5.
    switch (widthClass) {
    case WidthClass::Desktop:
        return 10;
    case WidthClass::Tablet:
        return 6;
    case WidthClass::Mobile:
        break;
    }
    return 5;
}

} // namespace

PageFrame::PageFrame(PageFrameOptions options, QWidget *parent)
    : KitView(parent), m_options(std::move(options)), m_row(new QHBoxLayout(this)), m_left(new QWidget(this)),
      m_right(new QWidget(this)), m_scroll(new PageScroll(this)), m_content(new Column),
      m_contentLayout(new QVBoxLayout(m_content)), m_header(new RoundedBox(m_content)), m_cardBox(new RoundedBox)
{
    setObjectName(QStringLiteral("appBarNavigator"));
    m_row->setSpacing(0);
    m_row->addWidget(m_left, qMax(0, m_options.leftFlex));
    // The content always gets a stretch of at least 1, and the margins at least 0, even when the
    // options give negative flexes.
    m_row->addWidget(m_scroll, qMax(1, m_options.contentFlex));
    m_row->addWidget(m_right, qMax(0, m_options.rightFlex));
    m_left->setObjectName(QStringLiteral("leftMargin"));
    m_right->setObjectName(QStringLiteral("rightMargin"));
    m_left->setMinimumWidth(0);
    m_right->setMinimumWidth(0);
    m_left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // Not a Tab stop of its own: it has no focus look, and it still scrolls to the focused control.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page paints the scaffold colour; the scrolled column lets it show through.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false); // setWidget switched it on

    // Header bar: close button (or a 12-wide space), title, theme switch.
    m_header->setObjectName(QStringLiteral("headerBar"));
    m_header->setRadius(25);
    auto *bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(8, 0, 8, 0);
    bar->setSpacing(8);
    if (m_options.showClose) {
        auto *close = new QToolButton(m_header);
        close->setObjectName(QStringLiteral("closeButton"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setToolTip(tr("Close"));
        close->setAccessibleName(tr("Close page"));
        close->setIconSize(QSize(24, 24));
        close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 6px; }"));
        // Closing pops the nearest PageStack ancestor; if there is none, nothing happens.
        connect(close, &QToolButton::clicked, this, [this] {
            if (PageStack *stack = PageStack::of(this))
                stack->pop();
        });
        // Escape leaves the page the same way; only the page on top of the stack is visible,
        // so only its shortcut is live.
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), close);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, close, &QToolButton::click);
        bar->addWidget(close);
    } else {
        bar->addSpacing(12);
    }
    auto *title = new TitleText(m_options.title, m_options.isHeader, {}, m_header);
    title->setObjectName(QStringLiteral("pageTitle"));
    // A stretch of 1 lets the title take whatever width the close button and theme switch leave.
    bar->addWidget(title, 1);
    if (m_options.showThemeSwitch)
        bar->addWidget(new ThemeSwitch(m_header), 0, Qt::AlignVCenter);
    m_contentLayout->addWidget(m_header);

    if (!m_options.headerRow.isEmpty()) {
        auto *headerRow = new QHBoxLayout;
        headerRow->setSpacing(8);
        for (QWidget *view : std::as_const(m_options.headerRow))
            headerRow->addWidget(view, FormResponsive::flexOf(view));
        m_contentLayout->addLayout(headerRow);
    }
    m_contentLayout->addSpacing(20);

    m_cardBox->setRadius(25);
    m_cardLayout = new QVBoxLayout(m_cardBox);
    m_cardLayout->setContentsMargins(8, 8, 8, 8);
    m_cardLayout->setSpacing(4);
    for (QWidget *child : std::as_const(m_options.children))
        m_cardLayout->addWidget(child);
    // The rounded card box is wrapped in a Card, and the Card is what goes into the column.
    m_card = new Card(m_cardBox, {}, m_content);
    m_contentLayout->addWidget(m_card);
    // The trailing stretch keeps the card at the top when the page is taller than its content.
    m_contentLayout->addStretch(1);
    restyle();
}

void PageFrame::addChild(QWidget *child)
{
    m_cardLayout->addWidget(child);
}

bool PageFrame::marginsShown() const
{
    return !m_left->isHidden();
}

int PageFrame::fullHeightForWidth(int width) const
{
    const QMargins outer = m_row->contentsMargins();
    // For width 1000 and side margins of 10 the row leaves 980; with margins shown and flexes 1,
    // 8, 1 the content gets 980 * 8 / 10 = 784.
    int contentWidth = width - outer.left() - outer.right();
    if (marginsShown()) {
        // qMax keeps the total at least 1, so all-zero flexes cannot divide by zero.
        const int total = qMax(1, m_options.leftFlex + m_options.contentFlex + m_options.rightFlex);
        contentWidth = contentWidth * m_options.contentFlex / total;
    }
    return m_content->heightForWidth(contentWidth) + outer.top() + outer.bottom();
}

void PageFrame::restyle()
{
    const WidthClass widthClass = Responsive::widthClass(this);
    const int m = spacingFor(widthClass);
    m_row->setContentsMargins(m, 0, m, 0);
    m_contentLayout->setContentsMargins(m, m, m, m);
    m_contentLayout->setSpacing(0);
    // Side margins only on a desktop window; narrower windows give the content the whole width.
    const bool desktop = widthClass == WidthClass::Desktop;
    // A margin widget with zero flex stays hidden even on desktop, so marginsShown reports false
    // and the content keeps the whole width.
    m_left->setVisible(desktop && m_options.leftFlex > 0);
    m_right->setVisible(desktop && m_options.rightFlex > 0);
    const QColor card = Styles::cardColor(this);
    // Transparent colours let the scaffold colour painted by paintEvent show through uncoloured
    // boxes.
    m_header->setColor(m_options.headerColored ? card : QColor(Qt::transparent));
    m_header->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setContentsMargins(m, m + 10, m, m);
    m_cardBox->setColor(m_options.cardColored ? card : QColor(Qt::transparent));
    m_card->setColor(m_options.cardColored ? card : QColor(Qt::transparent));
    // The close icon is recoloured on each restyle so that it follows the theme; findChild returns
    // null when showClose was off.
    if (auto *close = m_header->findChild<QToolButton *>(QStringLiteral("closeButton")))
        close->setIcon(Icons::icon(QStringLiteral("close"), Styles::titleWidetColor(this)));
}

void PageFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The scaffold colour is painted here because the scroll area, its viewport and the column all
    // have background filling turned off.
    painter.fillRect(rect(), Styles::scaffoldBackgroundColor(this));
}
