#pragma once
// Publishes the client version every client must have.
#include <QCoro/QCoroTask>

#include "controllers/session/Controller.h"

class AddAppVersion : public Controller
{
public:
    AddAppVersion(QWidget *context, QString version);

    QCoro::Task<void> add();

private:
    QString m_version;
};
