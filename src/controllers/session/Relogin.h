#pragma once
// The re-login that precedes every authorised request: logs in with the stored credentials and
// hands the fresh token on. A refusal sends the user to the login screen and leaves the
// session as it was; the token itself is never stored.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

#include "controllers/session/Controller.h"

class Relogin : public Controller
{
public:
    explicit Relogin(QWidget *context);

    // The fresh token, or nullopt after a refusal. Request failures propagate.
    QCoro::Task<std::optional<QString>> freshToken() const;

    // Runs callback with the fresh token and waits for its work; not called after a refusal.
    QCoro::Task<void> tokenMaker(std::function<QCoro::Task<void>(QString)> callback) const;
};
