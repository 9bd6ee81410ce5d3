/*
 * Shows a two-part Change on one line. runsFor turns the difference and the percent into three
 * styled runs, and restyle hands them to a single-line MarkupLabel, so both the constructor and
 * setChange redraw it. The colour of each run comes from isNegative.
 */
#include "screens/dashboard/ChangeLine.h"

#include <QVBoxLayout>

#include "common/JsonText.h"
#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"
#include "screens/dashboard/DerivedFigures.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/Fonts.h"
#include "viewkit/MarkupLabel.h"

ChangeLine::ChangeLine(const QString &metric, const Change &change, int pixelSize, QWidget *parent)
    : KitView(parent), m_metric(metric), m_change(change), m_pixelSize(pixelSize), m_label(new MarkupLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label->setObjectName(QStringLiteral("changeLine"));
    m_label->setSingleLine(true);
    layout->addWidget(m_label);
    restyle();
}

void ChangeLine::setChange(const QString &metric, const Change &change)
{
    m_metric = metric;
    m_change = change;
    restyle();
}

bool ChangeLine::isNegative(const QString &text)
{
    QString plain = text;
    // With the percent sign removed, "-3.5%" parses as -3.5. Text that does not parse counts as
    // not negative.
    plain.remove(QLatin1Char('%'));
    const auto value = NumberText::parseDecimal(JsonText::toStd(plain));
    return value && *value < 0;
}

QColor ChangeLine::colorFor(const QString &text)
{
    // The theme's readable shades: the plain green and orange fade on a white card.
    return isNegative(text) ? Styles::warningTextColor(nullptr) : Styles::positiveTextColor(nullptr);
}

QList<StyledRun> ChangeLine::runsFor(const QString &metric, const Change &change, const QFont &font)
{
    // A Change with fewer than two entries gives empty texts instead of an out-of-range read.
    const QString first = change.isEmpty() ? QString() : change.first();
    const QString second = change.size() >= 2 ? change.at(1) : QString();
    QList<StyledRun> runs;
    // A derived metric's difference is a number in its unit, formatted as its values are.
    const bool derived = DerivedFigures::isDerived(metric) && NumberText::parseDecimal(JsonText::toStd(first));
    // The difference is parsed once to choose the derived path and again for its value.
    // value_or(0) is only a fallback, because the derived path needs a successful parse.
    const QString firstText = derived ? DerivedFigures::valueText(metric, NumberText::parseDecimal(JsonText::toStd(first)).value_or(0))
                                      : MetricFormatter(first).getFormattedValue(metric);
    runs.append({firstText, font, colorFor(first)});
    runs.append({QStringLiteral(" | "), font, Styles::bodyTextColor(nullptr)});
    runs.append({second, font, colorFor(second)});
    return runs;
}

void ChangeLine::restyle()
{
    m_label->setRuns(runsFor(m_metric, m_change, Fonts::abeezee(m_pixelSize, 600)));
}
