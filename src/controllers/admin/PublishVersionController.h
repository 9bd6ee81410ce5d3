#pragma once
// Publishes the client version every client must have.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class PublishVersionController : public Controller
{
public:
    PublishVersionController(QWidget *context, QString version);

    QCoro::Task<void> add();

private:
    QString m_version;
};
