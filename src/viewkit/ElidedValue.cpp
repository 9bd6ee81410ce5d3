#include "viewkit/ElidedValue.h"

#include <QFontMetricsF>
#include <cmath>
#include <QPainter>
#include <QTextDocument>

namespace {

// One line: breaks inside the value would only push the rest out of the box.
QString singleLine(const QString &value)
{
    QString line = value;
    for (QChar &c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return line;
}

} // namespace

ElidedValue::ElidedValue(const QString &value, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("elidedValue"));
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setContentsMargins(0, 6, 0, 6);
    setValue(value);
}

void ElidedValue::setValue(const QString &value)
{
    if (value == m_value && !accessibleName().isNull())
        return;
    m_value = value;
    setAccessibleName(value);
    updateGeometry();
    updateToolTip();
    update();
}

void ElidedValue::setTextFont(const QFont &font)
{
    // Kept apart from the widget's font, which a style sheet of the application may override.
    if (font == m_font)
        return;
    m_font = font;
    updateGeometry();
    update();
}

void ElidedValue::setTextColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ElidedValue::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

Qt::TextElideMode ElidedValue::elideModeFor(const QString &value)
{
    return value.trimmed().contains(QLatin1Char(' ')) ? Qt::ElideRight : Qt::ElideMiddle;
}

QString ElidedValue::toolTipFor(const QString &value)
{
    // Escaped into rich text: a tooltip that merely looks like HTML would otherwise be drawn as HTML.
    return Qt::convertFromPlainText(value, Qt::WhiteSpaceNormal);
}

QString ElidedValue::shownText() const
{
    const QString line = singleLine(m_value);
    return QFontMetricsF(m_font).elidedText(line, elideModeFor(line), contentsRect().width());
}

bool ElidedValue::isElided() const
{
    return shownText() != singleLine(m_value);
}

QSize ElidedValue::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    const QMargins m = contentsMargins();
    return {int(std::ceil(metrics.horizontalAdvance(singleLine(m_value)))) + 1 + m.left() + m.right(),
            int(std::ceil(metrics.height())) + m.top() + m.bottom()};
}

QSize ElidedValue::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const QMargins m = contentsMargins();
    // Room for a few characters and the ellipsis: the rest can go.
    const int least = int(std::ceil(QFontMetricsF(m_font).horizontalAdvance(QStringLiteral("MMM…"))));
    return {qMin(hint.width(), least + m.left() + m.right()), hint.height()};
}

void ElidedValue::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shownText());
}

void ElidedValue::updateToolTip()
{
    setToolTip(m_value.isEmpty() ? QString() : toolTipFor(m_value));
}
