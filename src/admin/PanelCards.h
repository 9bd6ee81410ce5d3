#pragma once
// The cards of the panel list: id, position, name and tokens, authorisation, times, and the
// two requests a panel can be sent.
#include <QDateTime>
#include <QList>
#include <QString>

#include "api/records/Panel.h"

class QWidget;
class AlertDialog;

class PanelCards
{
public:
    // Local date and time as "yyyy-MM-dd HH:mm:ss.zzz".
    static QString timeText(const QDateTime &time);
    // What a card shows for a panel's token record (the record keeps nothing readable).
    static QString tokensText(const PanelTokens &tokens);

    // "update auth" answered: opens the address in the browser and shows it, copyable, in a dialog.
    static AlertDialog *showAuthAddress(QWidget *context, const QString &panelName, const QString &address);

    // One card per panel, in list order.
    static QList<QWidget *> build(const QList<Panel> &panels, QWidget *context);
};
