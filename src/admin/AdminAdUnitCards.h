#pragma once
// The administrator's ad-unit cards: every unit, deleted ones included, with its token, a hard
// delete and the add-token dialog. One token text is shared by the dialogs of all rows.
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QWidget;
class AlertDialog;

class AdminAdUnitCards
{
public:
    using SharedText = std::shared_ptr<QString>;

    static QList<QWidget *> buildRows(const QList<std::optional<qint64>> &ids,
                                      const QList<std::optional<bool>> &deleted,
                                      const QList<std::optional<QString>> &tokens,
                                      const QList<std::optional<QString>> &types,
                                      const QList<std::optional<QString>> &names, QWidget *context,
                                      SharedText tokenText);

    // Opens the add-token dialog of an ad unit over the window of context.
    static AlertDialog *addAdUnitTokenDialog(QWidget *context, qint64 adUnitId, SharedText tokenText);
    // The content of that dialog: the token field and "add".
    static QWidget *adUnitTokenList(QWidget *context, qint64 adUnitId, SharedText tokenText);
};
