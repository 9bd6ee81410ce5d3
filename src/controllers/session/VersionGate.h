#pragma once
// The version gate: the backend names the client version every client must have.
#include <QCoro/QCoroTask>
#include <QString>

#include "controllers/session/Controller.h"

class VersionGate : public Controller
{
public:
    static inline const QString clientVersion = QStringLiteral("0.0.1");

    explicit VersionGate(QWidget *context);

    QCoro::Task<void> get(Callback onPass, Callback onFail);
    void showMessage() const;
};
