#pragma once
// Publishes the client version every client must have.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class PublishVersionController : public Controller
{
public:
    PublishVersionController(QWidget *context, QString version);

    // A text that is not a version is not sent. On success the stored version becomes the one
    // the backend now requires, so the version page shows it; a refusal shows the backend's
    // reason in red.
    QCoro::Task<void> add(Callback onSuccess = {}, Callback onFailure = {});

private:
    QString m_version;
};
