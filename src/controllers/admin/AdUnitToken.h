#pragma once
// Sets the AdMob token of an ad unit, which makes it usable by the publisher.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class AdUnitToken : public Controller
{
public:
    AdUnitToken(QWidget *context, qint64 adUnitId, QString adUnitToken);

    QCoro::Task<void> add(Callback onSuccess, Callback onFailure);

private:
    qint64 m_adUnitId;
    QString m_adUnitToken;
};
