/*
 * Logs in again with the username and password in SessionStore through AccountApi. It then fetches
 * the user record with the returned token and stores the token, the credentials and the record.
 * Local validation runs first. Every failure path calls onFailure and shows a "Login Failed"
 * banner, while success runs onSuccess with no banner.
 */
#include "controllers/session/RefreshUserController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"
#include "validation/Validator.h"

// No success titles are given, so every banner from this controller gets the warning icon.
RefreshUserController::RefreshUserController(QWidget *context) : Controller(context) {}

QCoro::Task<void> RefreshUserController::control(Callback onSuccess, Callback onFailure)
{
    const RefreshUserController self = *this;
    auto &session = SessionStore::instance();
    const QString userName = session.userName.get();
    const QString password = session.password.get();
    const QString failedTitle = QStringLiteral("Login Failed");
    Validator::Fields fields;
    fields.emailOrPhoneNumberUserNameController = userName;
    fields.passwordController = password;
    // A non-empty result is the validation message shown as the banner text; no request is sent
    // then.
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(failedTitle, message, Tone::Failure);
        call(onFailure);
        co_return;
    }
    try {
        const Envelope envelope =
            Envelope::fromJson(co_await AccountApi(baseUrl()).login(password, userName));
        // A 200 without a message map is tested before the code check, so it shows its own text
        // instead of the server's.
        if (envelope.code == 200 && !envelope.hasMsgMap()) {
            self.showMessage(failedTitle, QStringLiteral("Invalid server response."), Tone::Failure);
            call(onFailure);
            co_return;
        }
        // In this branch onFailure runs before the banner, unlike the validation branch above.
        if (envelope.code != 200) {
            call(onFailure);
            self.showMessage(failedTitle, envelope.msgText.value_or(QStringLiteral("Unknown error occurred.")),
                             Tone::Failure);
            co_return;
        }
        const QString token = requireText(envelope.msgMap(), "token");
        // The user request comes before any write, so a throw from it leaves the session's stored
        // token untouched.
        const Envelope user = Envelope::fromJson(co_await AccountApi(baseUrl()).getUser(token));
        session.bearerToken = token;
        session.userName = userName;
        session.password = password;
        // By this point the token and credentials are already stored, so a missing record leaves
        // the new token beside the old user record.
        if (!user.hasMsgMap())
            throw std::runtime_error("the user record is missing");
        session.userRecord = user.msgMap();
    } catch (const std::exception &e) {
        call(onFailure);
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        // The catch also covers requireText throwing when a 200 answer has no text "token".
        self.showMessage(failedTitle, QStringLiteral("An unexpected error occurred."), Tone::Failure);
        co_return;
    }
    // Outside the try: a fault in the caller's callback is not a failed refresh. A refresh
    // changes nothing on the backend: no success banner, whatever page it opens next.
    call(onSuccess);
}
