/*
 * The constructor makes the model's SortRole the sort key and turns on dynamic re-sorting.
 * setLabelFilter stores the text that filterAcceptsRow tests against each row's label. lessThan
 * orders the rows while keeping the totals row at the end.
 */
#include "screens/breakdown/BreakdownSortProxy.h"

#include "screens/breakdown/BreakdownModel.h"

BreakdownSortProxy::BreakdownSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    setSortRole(BreakdownModel::SortRole);
    // With dynamic sorting, the order and the filter follow changes in the source rows without a
    // new sort call.
    setDynamicSortFilter(true);
}

void BreakdownSortProxy::setLabelFilter(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The text is compared after trimming, so " ab" after "ab" does not refilter.
    if (trimmed == m_filter)
        return;
    m_filter = trimmed;
    invalidateFilter();
}

bool BreakdownSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex label = sourceModel()->index(sourceRow, 0, sourceParent);
    if (m_filter.isEmpty() || label.data(BreakdownModel::TotalsRole).toBool())
        return true;
    return label.data(Qt::DisplayRole).toString().contains(m_filter, Qt::CaseInsensitive);
}

bool BreakdownSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The sort runs the comparison the other way round for a descending order, so the totals row
    // answers by the order to end up last either way.
    const bool leftTotals = left.data(BreakdownModel::TotalsRole).toBool();
    const bool rightTotals = right.data(BreakdownModel::TotalsRole).toBool();
    if (leftTotals != rightTotals)
        return leftTotals == (sortOrder() == Qt::DescendingOrder);
    const QVariant a = left.data(BreakdownModel::SortRole);
    const QVariant b = right.data(BreakdownModel::SortRole);
    // Column 0 holds labels, which compare by locale. Every other column compares its SortRole
    // value as a number, so 9 sorts before 10.
    if (left.column() == 0)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return a.toDouble() < b.toDouble();
}
