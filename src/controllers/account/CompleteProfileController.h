/*
 * Declares a controller holding full-name, secondary-phone and Telegram-id fields, whose
 * completeProfile coroutine validates and submits them.
 */
#pragma once
// Completes the personal details.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class CompleteProfileController : public Controller
{
public:
    explicit CompleteProfileController(QWidget *context);

    TextField fullName;
    TextField secondaryPhone;
    TextField telegramId;
    QCoro::Task<void> completeProfile(Callback onSuccess, Callback onFailure);

};
