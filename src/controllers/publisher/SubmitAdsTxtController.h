#pragma once
// Sends the address of the published ads text file that proves ownership.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class SubmitAdsTxtController : public Controller
{
public:
    explicit SubmitAdsTxtController(QWidget *context);

    TextField txtUrl;
    qint64 appId = 0;

    QCoro::Task<void> addTxt(Callback onSuccess, Callback onFailure);
};
