#pragma once
// Removes an ad unit for good.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class PurgeAdUnitController : public Controller
{
public:
    PurgeAdUnitController(QWidget *context, qint64 adUnitId);

    // Named after the operation; "delete" is taken by the language.
    QCoro::Task<void> deleteAdUnit(Callback onSuccess, Callback onFailure);

private:
    qint64 m_adUnitId;
};
