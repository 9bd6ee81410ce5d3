#pragma once
// The administrator's page for one application's ad units: the six format buttons that create a
// unit, and every unit (deleted ones included) with its token.
#include <QString>
#include <memory>

#include "common/Json.h"
#include "viewkit/KitView.h"

class AlertDialog;

class AdminAdUnitsScreen : public KitView
{
    Q_OBJECT
public:
    AdminAdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent = nullptr);

    // Opens the creation dialog for a format code ("banner", ...).
    AlertDialog *openFormatDialog(const QString &format);

private:
    qint64 m_appId;
    QString m_unitName;
    std::shared_ptr<QString> m_tokenText = std::make_shared<QString>();
};
