/*
 * Turns the stored admin application JSON list into rows that each hold the parsed application
 * plus the publisher name, creation time, a lower-case search text and a status rank, and serves
 * them through the custom roles. setApplications reads the whole list before touching the model,
 * then swaps all rows in one reset, so views see either the full new list or an empty one.
 * statusRank supplies the order used when waiting reviews come first.
 */
#include "admin/AdminApplicationModel.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "common/Console.h"
#include "common/JsonText.h"

AdminApplicationModel::AdminApplicationModel(QObject *parent) : QAbstractListModel(parent) {}

int AdminApplicationModel::statusRank(const QString &status)
{
    // The position in this array is the rank: "init" is 0 and "admin_reject_txt" is 5.
    static const char *const order[] = {"init", "pending_admin_txt_check", "pending_txt", "pending_admob_approval",
                                        "admin_reject_init", "admin_reject_txt"};
    for (int i = 0; i < int(std::size(order)); ++i)
        if (status == QLatin1String(order[i]))
            return i;
    // Any status not listed ranks 6, after every known one, so unknown states sort last.
    return int(std::size(order));
}

bool AdminApplicationModel::setApplications(const Json &list)
{
    QList<Row> rows;
    bool readable = true;
    try {
        // An exception thrown anywhere in this block, here or in the field reads below, lands in
        // the catch.
        const QList<AdminApplication> apps = AdminApplication::listFrom(list);
        rows.reserve(apps.size());
        for (qsizetype i = 0; i < apps.size(); ++i) {
            // The raw element at the same index supplies the fields AdminApplication does not
            // carry, so apps and list are taken to line up one to one.
            const Json &record = list[std::size_t(i)];
            // Publisher stays empty and created stays 0 unless the record below provides them.
            Row row{apps.at(i), QString(), 0, QString(), statusRank(apps.at(i).status)};
            // The owner comes as a user record on the admin's list; anything else names nobody.
            if (record.contains("user_id") && record["user_id"].is_object()) {
                const Json &owner = record["user_id"];
                if (owner.contains("username") && owner["username"].is_string())
                    row.publisher = JsonText::stringOf(owner["username"]);
            }
            // Only an integer timestamp is taken; a string or a float leaves created at 0.
            if (record.contains("created_at") && record["created_at"].is_number_integer())
                row.created = record["created_at"].get<qint64>();
            // The newline between fields keeps a term such as "bc" from matching a name "ab"
            // followed by a publisher "cd".
            row.search = (row.app.name + QLatin1Char('\n') + row.publisher + QLatin1Char('\n') + row.app.url).toLower();
            rows.append(std::move(row));
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Admin application list unreadable: ") + QString::fromUtf8(e.what()));
        // Rows read before the failing element are dropped too, so the list is never shown in
        // part.
        rows.clear();
        readable = false;
    }
    // The reset runs on failure as well, so views drop the rows they held before.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    return readable;
}

int AdminApplicationModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AdminApplicationModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    // Plain views showing DisplayRole get the application name.
    case Qt::DisplayRole:
    case NameRole:
        return row.app.name;
    case PublisherRole:
        return row.publisher;
    case UrlRole:
        return row.app.url;
    case StatusRole:
        return row.app.status;
    case CreatedRole:
        return row.created;
    case SearchRole:
        return row.search;
    case StatusRankRole:
        return row.rank;
    default:
        return {};
    }
}

QHash<int, QByteArray> AdminApplicationModel::roleNames() const
{
    return {{NameRole, "name"},         {PublisherRole, "publisher"}, {UrlRole, "url"},
            {StatusRole, "status"},     {CreatedRole, "created"},     {SearchRole, "search"},
            {StatusRankRole, "statusRank"}};
}
