#pragma once
// The cards of the panel list: id, position, name and tokens, authorisation, times, and the
// two requests a panel can be sent.
#include <QDateTime>
#include <QList>
#include <QStringList>

#include "api/PanelTokens.h"

class QWidget;

class PanelCards
{
public:
    // Local date and time as "yyyy-MM-dd HH:mm:ss.zzz".
    static QString timeText(const QDateTime &time);
    // What a card shows for a panel's token record (the record keeps nothing readable).
    static QString tokensText(const PanelTokens &tokens);

    // One card per entry of names; shorter lists give defaults.
    static QList<QWidget *> buildRows(QWidget *context, const QList<bool> &authorized,
                                      const QList<QDateTime> &createdAt, const QList<qint64> &ids,
                                      const QStringList &names, const QList<PanelTokens> &tokens,
                                      const QList<QDateTime> &createdAtAgain, const QList<QDateTime> &updatedAt);
};
