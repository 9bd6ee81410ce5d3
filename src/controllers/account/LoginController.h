#pragma once
// Logs in, reads the user record, then loads the applications, the statistics of the selected
// one and the version gate before opening the home shell.
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

// What a start from the stored credentials hears besides a refusal, which logs out.
struct LoginStartWatch
{
    // The backend was not reached (no connection, no answer in time, a server error): the
    // stored session stays as it was. Receives what failed, in words.
    std::function<void(const QString &)> unreachable;
    // The login went through but a later step of the start did not. Receives what failed.
    std::function<void(const QString &)> stuck;
    // A retry the user did not ask for repeats no failure banner of the login.
    bool quiet = false;
    // The welcome banner waits for the home shell's first frame: shown on the splash it cost the
    // start its build and paint, and went by before anyone could read it there.
    bool welcomeOnHome = false;
    // The start got through: runs in place of opening the home shell anew, for a start that
    // already shows it (pages open over it and what they hold stay).
    std::function<void()> entered;
};

struct LoginStartJoin;

class LoginController : public Controller
{
public:
    using StartWatch = LoginStartWatch;
    using Join = std::shared_ptr<LoginStartJoin>;

    LoginController(QWidget *context, TextField password, TextField identifier);

    QCoro::Task<void> login(Callback onFailure, StartWatch watch = {});

private:
    TextField m_password;
    TextField m_identifier;

    // The rest of the login chain, once the application list has arrived.
    static void afterApplicationList(QWidget *context, const Json &list, const StartWatch &watch, const Join &join);
    static void versionGate(QWidget *context, const StartWatch &watch, const Join &join);
    // One of the start's two halves has passed: the home shell opens after the second.
    static void passed(QWidget *context, const StartWatch &watch, const Join &join);
};
