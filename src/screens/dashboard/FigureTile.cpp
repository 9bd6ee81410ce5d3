#include "screens/dashboard/FigureTile.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "metrics/MetricFormatter.h"
#include "metrics/NumberText.h"
#include "screens/dashboard/ChangeLine.h"
#include "screens/dashboard/Sparkline.h"
#include "viewkit/AccessibleControl.h"
#include "viewkit/Responsive.h"
#include "viewkit/Styles.h"
#include "viewkit/DetailText.h"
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

    DetailTextOptions nameOptions;
    nameOptions.alignment = Qt::AlignHCenter;
    nameOptions.isBold = true;
    nameOptions.isSmall = true;
    nameOptions.maxLines = 1;
    auto *name = new DetailText(QStringLiteral("^^") + m_model.metric + QStringLiteral("^^"), nameOptions);
    name->setObjectName(QStringLiteral("metricName"));
    name->setVerticalMargins(2);
    column->addWidget(name);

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

QString FigureTile::valueText(const Figure &model)
{
    return MetricFormatter(QString::fromStdString(NumberText::shortest(model.value))).getFormattedValue(model.metric);
}

QString FigureTile::spokenText(const Figure &model)
{
    QString name = model.metric.toLower();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    QString value = valueText(model);
    if (value.endsWith(QLatin1Char('$')))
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
        if (isNumber && amount == 0)
            spoken += QStringLiteral(", unchanged");
        else
            spoken += (down ? QStringLiteral(", down ") : QStringLiteral(", up ")) + percent + QStringLiteral(" %");
    }
    return spoken;
}

void FigureTile::restyle()
{
    const bool mobile = Responsive::isMobile(this);
    m_value->setRuns({{valueText(m_model), Fonts::abeezee(mobile ? 17 : 20, 700), Styles::titleWidetColor(this)}});
}
