/*
 * Holds only the application id; getAmount fetches that application's total and stores it in the
 * session.
 */
#pragma once
// The total earning of one application.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class LoadTotalEarningsController : public Controller
{
public:
    LoadTotalEarningsController(QWidget *context, qint64 appId);

    QCoro::Task<void> getAmount(Callback onSuccess, Callback onFailure);

private:
    qint64 m_appId;
};
