#pragma once
// The administrator's page for one application's ad units: the six format buttons that create a
// unit, and every unit (deleted ones included) with its token. The cards follow the stored admin
// list, so a token set, a unit deleted or created shows as soon as the list has been reloaded.
#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

#include "common/Json.h"
#include "viewkit/KitView.h"

class AlertDialog;
class QVBoxLayout;

class AdminAdUnitsScreen : public KitView
{
    Q_OBJECT
public:
    AdminAdUnitsScreen(qint64 appId, const Json &adUnits, QWidget *parent = nullptr);

    // Opens the creation dialog for a format code ("banner", ...).
    AlertDialog *openFormatDialog(const QString &format);

    // The cards now shown, in list order.
    QList<QWidget *> cards() const;

private:
    qint64 m_appId;
    QString m_unitName;
    std::shared_ptr<QString> m_tokenText = std::make_shared<QString>();
    QWidget *m_cardBox;
    QVBoxLayout *m_cardLayout;
    // Cards by what they show: an unchanged unit keeps its card (and whatever holds it).
    QHash<QString, QPointer<QWidget>> m_cards;
    void showUnits(const Json &adUnits);
    void followStoredList();
};
