#pragma once
// Deletes one of the publisher's ad units.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class DeleteAdUnitController : public Controller
{
public:
    DeleteAdUnitController(QWidget *context, qint64 adUnitId);

    // Named after the operation; "delete" is taken by the language.
    QCoro::Task<void> deleteAdUnit(Callback onSuccess, Callback onFailure);

private:
    qint64 m_adUnitId;
};
