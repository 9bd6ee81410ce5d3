#pragma once
// The version gate: the backend names the client version every client must have.
#include <QCoro/QCoroTask>
#include <QString>

#include "controllers/session/Controller.h"

class VersionGate : public Controller
{
public:
    static inline const QString clientVersion = QStringLiteral("0.0.1");
    // What the stored version reads once the backend has asked for a newer client.
    static inline const QString outdatedMarker = QStringLiteral("update the app !");

    explicit VersionGate(QWidget *context);

    QCoro::Task<void> get(Callback onPass, Callback onFail);
    void showMessage() const;
};
