#pragma once
// Projections of the stored panel list ("admobAccount").
#include <QDateTime>
#include <QList>
#include <QStringList>

#include "api/SharedJson.h"
#include "api/PanelTokens.h"

class PanelColumns
{
public:
    explicit PanelColumns(const Json &accounts);

    QList<qint64> getAdmobAccountAdmobAccountId() const;
    QStringList getAdmobAccountAdmobAccountName() const;
    QList<PanelTokens> getAdmobAccountAdmobAccountTokens() const;
    QList<bool> getAdmobAccountAdmobAccountAuthorized() const;
    // Both times are the account's "updated_at": the backend's creation time is not shown.
    QList<QDateTime> getAdmobAccountAdmobAccountCreatedAt() const;
    QList<QDateTime> getAdmobAccountAdmobAccountUpdatedAt() const;

private:
    SharedJson m_list;
};
