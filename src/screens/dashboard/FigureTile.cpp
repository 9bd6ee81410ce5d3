/*
 * Draws one figure as a tile: its name, its change line, its value, and the current series with
 * the compared series laid faintly over it. The name's type size is refitted on every resize and
 * restyle, using nameSizeFor's search over font sizes. valueText and spokenText format the same
 * figure for the eye and for assistive technology, and spokenText builds on valueText.
 */
#include "screens/dashboard/FigureTile.h"

#include <QFontMetricsF>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"
#include "metrics/DerivedMetrics.h"
#include "screens/dashboard/ChangeLine.h"
#include "screens/dashboard/DerivedFigures.h"
#include "screens/dashboard/Sparkline.h"
#include "viewkit/AccessibleControl.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

FigureTile::FigureTile(Figure model, QWidget *parent)
    : KitView(parent), m_model(std::move(model))
{
    setObjectName(QStringLiteral("miniInformationWidget"));
    AccessibleControl::setRole(this, QAccessible::StaticText);
    setAccessibleName(spokenText(m_model));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 8);
    column->setSpacing(2);

    m_name = new MarkupLabel;
    m_name->setObjectName(QStringLiteral("metricName"));
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_name->setContentsMargins(0, 2, 0, 2);
    column->addWidget(m_name);

    m_change = new ChangeLine(m_model.metric, m_model.change, 13);
    column->addWidget(m_change);

    m_value = new MarkupLabel;
    m_value->setObjectName(QStringLiteral("metricValue"));
    m_value->setSingleLine(true);
    column->addWidget(m_value);

    m_sparkArea = new QWidget;
    m_sparkArea->setObjectName(QStringLiteral("sparkArea"));
    auto *stack = new QStackedLayout(m_sparkArea);
    stack->setStackingMode(QStackedLayout::StackAll);
    // StackAll keeps both lines visible, so the current widget only decides which one is on top.
    m_current = new Sparkline(m_model.currentSpots);
    m_current->setObjectName(QStringLiteral("currentSparkline"));
    m_previous = new Sparkline(m_model.previousSpots);
    m_previous->setObjectName(QStringLiteral("previousSparkline"));
    m_previous->setOpacity(previousOpacity);
    stack->addWidget(m_current);
    stack->addWidget(m_previous);
    stack->setCurrentWidget(m_previous); // the faint compared series lies over the current one
    column->addWidget(m_sparkArea, 1);
    restyle();
}

// Derived metrics use their own text, where NaN shows as the no-value mark. Every other metric
// goes through the shortest decimal text and MetricFormatter.
QString FigureTile::valueText(const Figure &model)
{
    if (DerivedFigures::isDerived(model.metric))
        return DerivedFigures::valueText(model.metric, model.value);
    return MetricFormatter(QString::fromStdString(NumberText::shortest(model.value))).getFormattedValue(model.metric);
}

QString FigureTile::spokenText(const Figure &model)
{
    // A name given as "CLICKS" is read "Clicks". Derived metrics take their spoken name instead.
    QString name = model.metric.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    if (DerivedFigures::isDerived(model.metric))
        name = DerivedFigures::spokenName(model.metric);
    QString value = valueText(model);
    // Unit suffixes are spelled out. "2.500%" becomes "2.500 %" and "1.2k" becomes "1.2 thousand".
    if (value == DerivedMetrics::noValueText())
        value = QStringLiteral("no value");
    else if (value.endsWith(QLatin1Char('$')))
        value = value.chopped(1) + QStringLiteral(" dollars");
    else if (value.endsWith(QLatin1Char('%')))
        value = value.chopped(1) + QStringLiteral(" %");
    else if (value.endsWith(QLatin1Char('k')))
        value = value.chopped(1) + QStringLiteral(" thousand");
    QString spoken = name + QStringLiteral(", ") + value;
    // The percent change when there is one to compare with.
    if (model.change.size() >= 2) {
        QString percent = model.change.at(1).trimmed();
        percent.remove(QLatin1Char('%'));
        const bool down = percent.startsWith(QLatin1Char('-'));
        if (down || percent.startsWith(QLatin1Char('+')))
            percent.remove(0, 1);
        bool isNumber = false;
        const double amount = percent.toDouble(&isNumber);
        // "+12.5%" reads ", up 12.5 %" and "-3%" reads ", down 3 %". A numeric 0 reads ",
        // unchanged". Text that is not a number is still read as up.
        if (isNumber && amount == 0)
            spoken += QStringLiteral(", unchanged");
        else
            spoken += (down ? QStringLiteral(", down ") : QStringLiteral(", up ")) + percent + QStringLiteral(" %");
    }
    return spoken;
}

// Returns the largest size at which the name fits the width on one line, with lines set to 1. If
// no size down to the smallest fits, it returns the smallest size with lines set to 2.
int FigureTile::nameSizeFor(const QString &name, qreal width, int *lines)
{
    // Smaller type first, then a second line; only a name too long for both is cut.
    const auto advance = [&name](int size) { return QFontMetricsF(Fonts::abeezee(size, 700)).horizontalAdvance(name); };
    const qreal largest = advance(nameLargestSize);
    if (largest <= width) {
        *lines = 1;
        return nameLargestSize;
    }
    // Each size tried is a font loaded: start from the size the largest one's width points to
    // (type scales nearly in proportion) and step from there.
    int size = qBound(nameSmallestSize, int(nameLargestSize * width / largest), nameLargestSize - 1);
    // The search stops below the largest size, which was already measured as too wide.
    while (size < nameLargestSize - 1 && advance(size + 1) <= width)
        ++size;
    for (; size >= nameSmallestSize; --size) {
        if (advance(size) <= width) {
            *lines = 1;
            return size;
        }
    }
    *lines = 2;
    return nameSmallestSize;
}

void FigureTile::fitName()
{
    // Not laid out yet: its width is a default that says nothing, and the first layout fits it.
    if (!testAttribute(Qt::WA_Resized)) {
        m_name->setMaxLines(1);
        m_name->setRuns({{m_model.metric, Fonts::abeezee(nameLargestSize, 700), NamedColors::blueAccent()}});
        return;
    }
    const QMargins margins = layout()->contentsMargins();
    // At least 1, so that a tile narrower than its margins still passes a positive width.
    const qreal width = qMax(1, this->width() - margins.left() - margins.right());
    int lines = 1;
    const int size = nameSizeFor(m_model.metric, width, &lines);
    m_name->setMaxLines(lines);
    m_name->setRuns({{m_model.metric, Fonts::abeezee(size, 700), NamedColors::blueAccent()}});
}

void FigureTile::resizeEvent(QResizeEvent *event)
{
    KitView::resizeEvent(event);
    // Every change of width can change the size the name fits at.
    fitName();
}

void FigureTile::restyle()
{
    fitName();
    const bool mobile = Responsive::isMobile(this);
    // The value font is 17 on mobile and 20 otherwise. The value's text does not change, only its
    // size and colour.
    m_value->setRuns({{valueText(m_model), Fonts::abeezee(mobile ? 17 : 20, 700), Styles::titleWidetColor(this)}});
}
