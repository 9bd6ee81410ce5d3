#include "viewkit/ChipStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"

namespace {

class Chip : public QWidget
{
public:
    Chip(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setObjectName(QStringLiteral("chip"));
        setCursor(Qt::PointingHandCursor);
        setFont(Fonts::abeezee(15, 500));
        const int w = QFontMetrics(font()).horizontalAdvance(text) + 32;
        setFixedSize(qMax(56, w), 34);
    }
    void setLook(bool selected, const QColor &accent, const QColor &idle)
    {
        m_selected = selected;
        m_accent = accent;
        m_idle = idle;
        update();
    }
    const QString &text() const { return m_text; }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(area, qMin<qreal>(25, area.height() / 2), qMin<qreal>(25, area.height() / 2));
        const QColor line = m_selected ? m_accent : m_idle;
        if (m_selected)
            painter.fillPath(path, m_accent);
        painter.setPen(QPen(line, 1));
        painter.drawPath(path);
        painter.setPen(m_selected ? QColor(Qt::white) : m_idle);
        painter.drawText(rect(), Qt::AlignCenter, m_text);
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
    setFixedHeight(40);
    setWidgetResizable(true);
    // No style sheet here: one would replace the palette, and the chips take their idle colour
    // from the theme that the palette tells.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(8);
    for (const QString &item : std::as_const(m_items)) {
        auto *chip = new Chip(item, strip);
        chip->installEventFilter(this);
        row->addWidget(chip);
        m_chips.append(chip);
    }
    row->addStretch(1);
    setWidget(strip);
    strip->setAutoFillBackground(false); // setWidget switched it on
    viewport()->installEventFilter(this);

    if (!m_items.isEmpty()) {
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
    if (index < 0 || index >= m_items.size())
        return;
    m_selected = index;
    refreshChips();
    ensureWidgetVisible(m_chips.at(index), 20, 0);
    if (m_onSelected)
        m_onSelected(m_items.at(index), index);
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
    if (event->type() == QEvent::PaletteChange)
        refreshChips();
}

bool ChipStrip::eventFilter(QObject *watched, QEvent *event)
{
    const bool onChip = m_chips.contains(static_cast<QWidget *>(watched));
    if (!onChip && watched != viewport())
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = true;
        m_dragging = false;
        m_pressPos = mouse->globalPosition().toPoint();
        m_pressScroll = horizontalScrollBar()->value();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            break;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int dx = mouse->globalPosition().toPoint().x() - m_pressPos.x();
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
        if (!wasDrag && onChip && mouse->button() == Qt::LeftButton)
            select(int(m_chips.indexOf(static_cast<QWidget *>(watched))));
        return true;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
        QScrollBar *bar = horizontalScrollBar();
        const bool atEnd = delta > 0 ? bar->value() <= bar->minimum() : bar->value() >= bar->maximum();
        if (delta == 0 || atEnd) {
            // Nothing left to scroll this way: the page around scrolls on instead of stalling.
            event->ignore();
            return true;
        }
        bar->setValue(bar->value() - delta / 2);
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}
