#pragma once
// The administrator's ad-unit cards: every unit, deleted ones included, with its token, a hard
// delete and the add-token dialog. One token text is shared by the dialogs of all rows.
#include <QList>
#include <QString>
#include <memory>

#include "api/records/AdUnit.h"

class QWidget;
class AlertDialog;

class AdminAdUnitCards
{
public:
    using SharedText = std::shared_ptr<QString>;

    static QList<QWidget *> build(const QList<AdUnit> &units, QWidget *context, SharedText tokenText);

    // Opens the add-token dialog of an ad unit over the window of context.
    static AlertDialog *addAdUnitTokenDialog(QWidget *context, qint64 adUnitId, SharedText tokenText);
    // The content of that dialog: the token field and "add".
    static QWidget *adUnitTokenList(QWidget *context, qint64 adUnitId, SharedText tokenText);
};
