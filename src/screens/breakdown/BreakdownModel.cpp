/*
 * Presents a BreakdownTable as a flat Qt table. Column 0 holds labels, each measure in measures()
 * takes the next two columns (its value, then its percent change), and one extra row after the
 * data rows shows the totals. Column numbers are derived from a measure's position, so measures(),
 * valueColumn, changeColumn, isChangeColumn and measureOf must agree on two columns per measure.
 * data answers display text, a numeric SortRole, alignment, fonts, change colours and tooltips;
 * setTable swaps the whole table inside a model reset.
 */
#include "screens/breakdown/BreakdownModel.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <cmath>
#include <limits>

#include "metrics/DerivedMetrics.h"
#include "metrics/NumberText.h"
#include "viewkit/Fonts.h"
#include "viewkit/Styles.h"

namespace {

// Columns per measure, value then change; isChangeColumn and measureOf both divide by this.
constexpr int perMeasure = 2;

// True when each digit 1 to 9 has the same advance as 0, so figures line up; qFuzzyCompare absorbs
// floating rounding in the widths.
bool digitsLineUp(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(digit)), zero))
            return false;
    }
    return true;
}

} // namespace

BreakdownModel::BreakdownModel(QObject *parent) : QAbstractTableModel(parent), m_numbers(numberFont()) {}

QFont BreakdownModel::numberFont()
{
    // The kit's typeface when its figures are tabular, else the system's, else its fixed one.
    const QFont kit = Fonts::abeezee(13);
    if (digitsLineUp(kit))
        return kit;
    QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    general.setPixelSize(13);
    if (digitsLineUp(general))
        return general;
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(13);
    return fixed;
}

void BreakdownModel::setTable(BreakdownTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

const QList<BreakdownMeasure> &BreakdownModel::measures()
{
    static const QList<BreakdownMeasure> list{BreakdownMeasure::Earnings,        BreakdownMeasure::Impressions,
                                              BreakdownMeasure::Clicks,          BreakdownMeasure::MatchedRequests,
                                              BreakdownMeasure::ShowRate,        BreakdownMeasure::Ecpm,
                                              BreakdownMeasure::Ctr};
    return list;
}

int BreakdownModel::valueColumn(BreakdownMeasure measure)
{
    // Example: Clicks is third in measures(), index 2, so its value is column 1 + 2 * 2 = 5 and
    // its change column 6; a measure not in the list gives index -1 and column -1.
    return 1 + perMeasure * int(measures().indexOf(measure));
}

int BreakdownModel::changeColumn(BreakdownMeasure measure)
{
    return valueColumn(measure) + 1;
}

bool BreakdownModel::isChangeColumn(int column)
{
    // Column 1 gives (1 - 1) % 2 = 0, a value; column 2 gives 1, a change; the label column is
    // ruled out first.
    return column > 0 && (column - 1) % perMeasure == 1;
}

BreakdownMeasure BreakdownModel::measureOf(int column)
{
    // Columns past the last measure fall back to Earnings, and so does column 0, since (0 - 1) / 2
    // truncates to 0.
    return measures().value((column - 1) / perMeasure, BreakdownMeasure::Earnings);
}

QString BreakdownModel::labelHeader(BreakdownGrouping grouping)
{
    switch (grouping) {
    case BreakdownGrouping::AdUnit:
        return tr("Ad unit");
    case BreakdownGrouping::Day:
        return tr("Day");
    case BreakdownGrouping::Application:
        break;
    }
    // Reached for Application and for any value outside the listed cases.
    return tr("Application");
}

QString BreakdownModel::changeText(std::optional<double> percent)
{
    if (!percent)
        return DerivedMetrics::noValueText();
    // Rounds to one decimal before choosing a sign, so the sign matches the digits: -0.04 becomes
    // -0.0, which is neither above nor below zero and prints as 0.0% with no sign.
    const double rounded = std::round(*percent * 10) / 10;
    const QString digits = QString::fromStdString(NumberText::fixed(std::abs(rounded), 1));
    if (rounded > 0)
        return QStringLiteral("+") + digits + QStringLiteral("%");
    if (rounded < 0)
        return QStringLiteral("\u2212") + digits + QStringLiteral("%");
    return digits + QStringLiteral("%");
}

QColor BreakdownModel::changeColour(std::optional<double> percent)
{
    // Judged on the text shown: a change that rounds to 0.0% is no rise or fall.
    const double shown = percent ? std::round(*percent * 10) / 10 : 0;
    if (shown < 0)
        return Styles::dangerTextColor(nullptr);
    if (shown > 0)
        return Styles::positiveTextColor(nullptr);
    return Styles::bodyTextColor(nullptr);
}

int BreakdownModel::rowCount(const QModelIndex &parent) const
{
    // The totals row follows the rows.
    return parent.isValid() ? 0 : int(m_table.rows.size()) + 1;
}

int BreakdownModel::columnCount(const QModelIndex &parent) const
{
    // One label column plus two per measure: 1 + 2 * 7 = 15.
    return parent.isValid() ? 0 : 1 + perMeasure * int(measures().size());
}

const BreakdownRow &BreakdownModel::rowAt(int row) const
{
    // The index equal to rows.size() is the totals row; any other index must lie inside rows.
    return isTotalsRow(row) ? m_table.totals : m_table.rows[size_t(row)];
}

QVariant BreakdownModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes past the totals row before rowAt reads rows.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const BreakdownRow &row = rowAt(index.row());
    const int column = index.column();
    const bool totals = isTotalsRow(index.row());
    if (role == TotalsRole)
        return totals;
    if (column == 0) {
        switch (role) {
        case Qt::DisplayRole:
        case SortRole:
            return totals ? tr("Total") : row.label;
        case Qt::ToolTipRole:
            // The key is offered as a tooltip only when it adds something: it is non-empty and
            // differs from the label shown.
            return row.key != row.label && !row.key.isEmpty() ? row.key : QVariant();
        case Qt::FontRole: {
            QFont font = Fonts::abeezee(13, totals ? 700 : 400);
            return font;
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    const BreakdownMeasure measure = measureOf(column);
    const bool change = isChangeColumn(column);
    // Change columns read the percent change and value columns the current figure; either may be
    // empty.
    const std::optional<double> value = change ? row.percentChange(measure) : row.current.value(measure);
    switch (role) {
    case Qt::DisplayRole:
        return change ? changeText(value) : measureText(measure, value);
    case SortRole:
        // A missing value sorts as minus infinity, below every number, so it ends up last in a
        // descending sort.
        return value ? *value : -std::numeric_limits<double>::infinity();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole: {
        // A copy of the tabular-figure font picked once at construction, made bold on the totals
        // row.
        QFont font = m_numbers;
        if (totals)
            font.setWeight(QFont::Bold);
        return font;
    }
    case Qt::ForegroundRole:
        if (change)
            return changeColour(value);
        return {};
    case Qt::ToolTipRole:
        // A change cell's tooltip gives the previous period's figure the change was measured
        // against.
        if (change)
            return tr("%1 in the previous period: %2")
                .arg(breakdownMeasureName(measure), measureText(measure, row.previous.value(measure)));
        return {};
    case Qt::AccessibleTextRole:
        if (change)
            return tr("%1 change %2").arg(breakdownMeasureName(measure), changeText(value));
        return {};
    default:
        return {};
    }
}

QVariant BreakdownModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return labelHeader(m_table.grouping);
        return isChangeColumn(section) ? tr("\u00b1 %") : breakdownMeasureName(measureOf(section));
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (section > 0 && isChangeColumn(section))
            return tr("%1 change against the previous period").arg(breakdownMeasureName(measureOf(section)));
        // Other sections reuse their display text; the recursive call with DisplayRole returns
        // from the branch above, so it cannot loop.
        return headerData(section, orientation, Qt::DisplayRole);
    }
    if (role == Qt::TextAlignmentRole)
        return int((section == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    return {};
}
