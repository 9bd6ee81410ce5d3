/*
 * Builds one Chip per item in a row inside a scroll area, and sends the chips' and the viewport's
 * input through one event filter: keys move the selection, a tap selects, and a drag or a sideways
 * wheel scrolls. select stores the index, restyles every chip through refreshChips, scrolls the
 * chip into view and calls the owner's callback, which the constructor also calls once for the
 * initial index. Revealing is deferred after resizes and shows, so that the layout has placed the
 * chips first.
 */
#include "viewkit/ChipStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

#include "viewkit/AccessibleControl.h"
#include "viewkit/FocusRing.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/ReadableFill.h"

namespace {

// Room around the pill for the focus ring.
constexpr int chipInset = 3;

class Chip : public QWidget
{
public:
    Chip(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setObjectName(QStringLiteral("chip"));
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::abeezee(15, 500));
        // The role before anything that may make Qt build the chip's accessible interface.
        AccessibleControl::setRole(this, QAccessible::RadioButton);
        setAccessibleName(text);
        // A 40 px text gives a 72 px pill (text plus 32, at least 56) and a 78 x 40 chip with the
        // inset on each side, which matches the strip's fixed 40 px height.
        const int w = QFontMetrics(font()).horizontalAdvance(text) + 32;
        setFixedSize(qMax(56, w) + 2 * chipInset, 34 + 2 * chipInset);
    }
    void setLook(bool selected, const QColor &accent, const QColor &idle)
    {
        m_selected = selected;
        m_accent = accent;
        m_idle = idle;
        AccessibleControl::setChecked(this, selected);
        // Only the selected chip is a Tab stop: the strip is one stop, as a radio group.
        setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
        update();
    }
    const QString &text() const { return m_text; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(chipInset + 0.5, chipInset + 0.5, -chipInset - 0.5, -chipInset - 0.5);
        // At most half the height, so a 33 px high pill gets round ends of radius 16.5.
        const qreal radius = qMin<qreal>(25, area.height() / 2);
        QPainterPath path;
        path.addRoundedRect(area, radius, radius);
        // The fill is the accent passed through ReadableFill::underWhiteText, because the selected
        // chip writes in white; an idle chip gets only an outline and text in the idle colour.
        const QColor fill = ReadableFill::underWhiteText(m_accent);
        const QColor line = m_selected ? fill : m_idle;
        if (m_selected)
            painter.fillPath(path, fill);
        painter.setPen(QPen(line, 1));
        painter.drawPath(path);
        painter.setPen(m_selected ? QColor(Qt::white) : m_idle);
        painter.drawText(area, Qt::AlignCenter, m_text);
        if (hasFocus())
            FocusRing::paint(painter, rect(), radius + chipInset, this);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QWidget::focusInEvent(event);
        // Repaint so the focus ring appears or goes away.
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

private:
    QString m_text;
    bool m_selected = false;
    QColor m_accent;
    QColor m_idle;
};

} // namespace

ChipStrip::ChipStrip(QStringList items, int initialIndex, OnSelected onSelected,
                                                           QColor accentColor, QWidget *parent)
    : QScrollArea(parent), m_items(std::move(items)), m_onSelected(std::move(onSelected)),
      m_accent(accentColor.isValid() ? accentColor : NamedColors::blueAccent())
{
    setObjectName(QStringLiteral("selectableList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chips take the focus, not the scroller.
    setFocusPolicy(Qt::NoFocus);
    AccessibleControl::setRole(this, QAccessible::Grouping);
    setFixedHeight(40);
    setWidgetResizable(true);
    // No style sheet here: one would replace the palette, and the chips take their idle colour
    // from the theme that the palette tells.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    // The margins and spacing subtract the chips' insets, so the pills show 4 px from the edges
    // and 8 px apart.
    row->setContentsMargins(4 - chipInset, 0, 4 - chipInset, 0);
    row->setSpacing(8 - 2 * chipInset);
    for (const QString &item : std::as_const(m_items)) {
        auto *chip = new Chip(item, strip);
        // Filtering each chip and the viewport lets the strip take drags and taps that start on a
        // chip or between chips.
        chip->installEventFilter(this);
        row->addWidget(chip);
        m_chips.append(chip);
    }
    row->addStretch(1);
    setWidget(strip);
    strip->setAutoFillBackground(false); // setWidget switched it on
    viewport()->installEventFilter(this);

    if (!m_items.isEmpty()) {
        // An out-of-range initial index is clamped; with no items nothing is selected or reported.
        m_selected = qBound(0, initialIndex, int(m_items.size()) - 1);
        refreshChips();
        if (m_onSelected)
            m_onSelected(m_items.at(m_selected), m_selected);
    }
}

QWidget *ChipStrip::chip(int index) const
{
    return index >= 0 && index < m_chips.size() ? m_chips.at(index) : nullptr;
}

void ChipStrip::select(int index)
{
    // Selecting the current index again still restyles, scrolls and calls back.
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    refreshChips();
    revealSelected();
    if (m_onSelected)
        m_onSelected(m_items.at(index), index);
}

void ChipStrip::revealSelected()
{
    if (QWidget *selected = chip(m_selected))
        ensureWidgetVisible(selected, 20, 0);
}

void ChipStrip::refreshChips()
{
    const QColor idle = Styles::lightDarkGreyColor(this);
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        static_cast<Chip *>(m_chips[i])->setLook(i == m_selected, m_accent, idle);
}

void ChipStrip::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    // The idle colour comes from the theme, so a palette change repaints every chip.
    if (event->type() == QEvent::PaletteChange)
        refreshChips();
}

void ChipStrip::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // After the strip's own layout has placed the chips at the new width.
    QTimer::singleShot(0, this, &ChipStrip::revealSelected);
}

void ChipStrip::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    QTimer::singleShot(0, this, &ChipStrip::revealSelected);
}

bool ChipStrip::chipKey(int index, int key)
{
    const int last = int(m_chips.size()) - 1;
    int target = -1;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        target = index > 0 ? index - 1 : last; // round, as a radio group goes
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        target = index < last ? index + 1 : 0;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_Space:
        // Space reselects the focused chip, which calls the owner again.
        target = index;
        break;
    default:
        return false;
    }
    select(target);
    // Focus follows the selection, so the next arrow key starts from the new chip and that chip
    // becomes the Tab stop.
    m_chips.at(target)->setFocus(Qt::TabFocusReason);
    return true;
}

bool ChipStrip::eventFilter(QObject *watched, QEvent *event)
{
    const bool onChip = m_chips.contains(static_cast<QWidget *>(watched));
    if (!onChip && watched != viewport())
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // The arrows, Home, End and Space move the selection rather than a window's shortcut.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting the override makes Qt deliver these keys to the chip as a KeyPress instead of
        // firing a matching shortcut.
        if (onChip && key->modifiers() == Qt::NoModifier
            && QList<int>{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
                          Qt::Key_Space}
                   .contains(key->key())) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (onChip && key->modifiers() == Qt::NoModifier
            && chipKey(int(m_chips.indexOf(static_cast<QWidget *>(watched))), key->key()))
            return true;
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = mouse->globalPosition().toPoint();
        m_pressScroll = horizontalScrollBar()->value();
        // The press is consumed so that neither the chip nor the viewport acts on it; the release
        // decides between a tap and a drag.
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int dx = mouse->globalPosition().toPoint().x() - m_pressPos.x();
        // Moves of 6 px or less still count as a tap; once past that, the drag lasts until the
        // release, even if the pointer comes back.
        if (qAbs(dx) > 6)
            m_dragging = true;
        if (m_dragging)
            horizontalScrollBar()->setValue(m_pressScroll - dx);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const bool wasDrag = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // A tap selects, also when the chip is already selected; a drag only scrolls.
        if (!wasDrag && onChip && mouse->button() == Qt::LeftButton) {
            const int index = int(m_chips.indexOf(static_cast<QWidget *>(watched)));
            select(index);
            m_chips.at(index)->setFocus(Qt::MouseFocusReason);
        }
        return true;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Sideways only for a sideways wheel, or the usual wheel with Shift held; the usual
        // wheel alone scrolls the page around.
        int delta = wheel->angleDelta().x();
        if (delta == 0 && (wheel->modifiers() & Qt::ShiftModifier))
            delta = wheel->angleDelta().y();
        QScrollBar *bar = horizontalScrollBar();
        // A positive delta scrolls toward the start; if the bar is already at that end, the strip
        // has nothing to scroll.
        const bool atEnd = delta > 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum();
        if (delta == 0 || atEnd) {
            // Left ignored, the wheel event passes on to the widgets around, so the page scrolls.
            event->ignore();
            return true;
        }
        // Half the wheel delta: one usual notch of 120 moves 60 px.
        bar->setValue(bar->value() - delta / 2);
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
