#pragma once
// Every publisher's applications as one list model, read once from the stored admin list; the
// admin application list filters, sorts and pages it without rebuilding anything for rows it
// does not show.
#include <QAbstractListModel>
#include <QList>

#include "api/records/AdminApplication.h"
#include "common/Json.h"

class AdminApplicationModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PublisherRole,
        UrlRole,
        StatusRole,
        CreatedRole,  // seconds since the epoch; 0 when unknown
        SearchRole,   // name, publisher and address, lower case, for the search box
        StatusRankRole, // waiting reviews first
    };

    explicit AdminApplicationModel(QObject *parent = nullptr);

    // Replaces the rows with the list's applications. A list with an element that does not read
    // leaves the model empty and returns false.
    bool setApplications(const Json &list);

    const AdminApplication &application(int row) const { return m_rows.at(row).app; }

    // The order of the workflow states when waiting reviews come first.
    static int statusRank(const QString &status);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Row
    {
        AdminApplication app;
        QString publisher;
        qint64 created = 0;
        QString search;
        int rank = 0;
    };
    QList<Row> m_rows;
};
