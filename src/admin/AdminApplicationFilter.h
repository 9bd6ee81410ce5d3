#pragma once
// What the admin application list shows of the model: a search over name, publisher and address,
// one status (or every review that waits for the administrator), newest first or by status with
// the waiting reviews first.
#include <QSortFilterProxyModel>

class AdminApplicationFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum class Order { Newest, Status };
    // The status filter that keeps both reviews' waiting states.
    static inline const QString waiting = QStringLiteral("waiting");

    explicit AdminApplicationFilter(QObject *parent = nullptr);

    void setSearch(const QString &text);
    // "" for every status, waiting, or one workflow state.
    void setStatus(const QString &status);
    void setOrder(Order order);

    QString search() const { return m_search; }
    QString status() const { return m_status; }
    Order order() const { return m_order; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_search;
    QString m_status;
    Order m_order = Order::Newest;
};
