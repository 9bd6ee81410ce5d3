#pragma once
// Sets the AdMob token of an ad unit, which makes it usable by the publisher.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class SetAdUnitTokenController : public Controller
{
public:
    SetAdUnitTokenController(QWidget *context, qint64 adUnitId, QString adUnitToken);

    // A token that is not an ad unit's AdMob id is not sent: onFailure, and a red banner saying
    // why. On success the admin list is reloaded, which is where the token shows.
    QCoro::Task<void> add(Callback onSuccess, Callback onFailure);

private:
    qint64 m_adUnitId;
    QString m_setAdUnitTokenController;
};
