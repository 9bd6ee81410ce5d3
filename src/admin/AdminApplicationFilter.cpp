/*
 * Filters and sorts the admin application model by search text, status and order. Each setter
 * returns early on an unchanged value. Search and status only refilter, while a new order also
 * sorts again.
 */
#include "admin/AdminApplicationFilter.h"

#include "admin/AdminApplicationModel.h"

AdminApplicationFilter::AdminApplicationFilter(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    // Sorting is switched on once, on column 0 with a dynamic filter, so lessThan and
    // filterAcceptsRow apply again as the model changes.
    sort(0, Qt::AscendingOrder);
}

void AdminApplicationFilter::setSearch(const QString &text)
{
    // The search is stored trimmed and in lower case, so "  Foo " and "foo" count as the same
    // search and do not refilter.
    const QString search = text.trimmed().toLower();
    if (search == m_search)
        return;
    m_search = search;
    invalidateFilter();
}

void AdminApplicationFilter::setStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    invalidateFilter();
}

void AdminApplicationFilter::setOrder(Order order)
{
    if (order == m_order)
        return;
    m_order = order;
    invalidate();
}

bool AdminApplicationFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_status.isEmpty()) {
        const QString status = index.data(AdminApplicationModel::StatusRole).toString();
        // The waiting choice matches two states: init and pending_admin_txt_check.
        if (m_status == waiting) {
            if (status != QLatin1String("init") && status != QLatin1String("pending_admin_txt_check"))
                return false;
        } else if (status != m_status) {
            return false;
        }
    }
    return m_search.isEmpty() || index.data(AdminApplicationModel::SearchRole).toString().contains(m_search);
}

bool AdminApplicationFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (m_order == Order::Status) {
        const int a = left.data(AdminApplicationModel::StatusRankRole).toInt();
        const int b = right.data(AdminApplicationModel::StatusRankRole).toInt();
        // A lower rank sorts first; equal ranks fall through to the creation time.
        if (a != b)
            return a < b;
    }
    // Newest first; the same second keeps the backend's order.
    const qint64 a = left.data(AdminApplicationModel::CreatedRole).toLongLong();
    const qint64 b = right.data(AdminApplicationModel::CreatedRole).toLongLong();
    if (a != b)
        return a > b;
    // The source row breaks the last tie, so no two rows compare equal.
    return left.row() < right.row();
}
