/*
 * Form state for adding an application: three text fields and a platform text, read and checked
 * when firstVerification runs.
 */
#pragma once
// Registers a new application for the first review.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class AddApplicationController : public Controller
{
public:
    explicit AddApplicationController(QWidget *context);

    TextField name;
    TextField url;
    TextField description;
    QString platform;

    QCoro::Task<void> firstVerification(Callback onSuccess, Callback onFailure);
};
