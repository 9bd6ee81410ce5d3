#pragma once
// The rows of an application's ad units: name, format, token (or "under review") and "Delete".
#include <QList>
#include <QString>
#include <optional>

class QWidget;

class AdUnitRows
{
public:
    // One row per unit in list order; a deleted unit's row is hidden. Deleting closes the
    // dialog and the page of context on success.
    static QList<QWidget *> buildRows(const QList<std::optional<qint64>> &ids,
                                      const QList<std::optional<bool>> &isDeleted,
                                      const QList<std::optional<QString>> &tokens,
                                      const QList<std::optional<QString>> &types,
                                      const QList<std::optional<QString>> &names, QWidget *context);
};
