#pragma once
// Sets the AdMob token of an ad unit, which makes it usable by the publisher.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class SetAdUnitTokenController : public Controller
{
public:
    SetAdUnitTokenController(QWidget *context, qint64 adUnitId, QString adUnitToken);

    QCoro::Task<void> add(Callback onSuccess, Callback onFailure);

private:
    qint64 m_adUnitId;
    QString m_setAdUnitTokenController;
};
