#pragma once
// Creates an ad unit for an approved application.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class CreateAdUnitController : public Controller
{
public:
    explicit CreateAdUnitController(QWidget *context);

    qint64 appId = 0;
    QString type;
    TextField name;

    QCoro::Task<void> create(Callback onCode200 = {}, Callback onCodeNot200 = {});
};
