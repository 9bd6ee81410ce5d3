/*
 * Holds only the application id; getAmount loads that application's total and stores it in
 * PersonalInformation.
 */
#pragma once
// The total earning of one application.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class TotalAmountController : public Controller
{
public:
    TotalAmountController(QWidget *context, qint64 appId);

    QCoro::Task<void> getAmount(Callback onSuccess, Callback onFailure);

private:
    qint64 m_appId;
};
