#pragma once
// Sorting and filtering of the breakdown: numbers sort as numbers, labels as text, the filter
// keeps rows whose label holds its text (any case), and the totals row stays last and shown
// whatever the order or the filter.
#include <QSortFilterProxyModel>

class BreakdownSortProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit BreakdownSortProxy(QObject *parent = nullptr);

    void setLabelFilter(const QString &text);
    const QString &labelFilter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_filter;
};
