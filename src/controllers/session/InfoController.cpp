/*
 * Logs in with the username and password held in PersonalInformation. On success it stores the
 * returned token and the user record fetched with that token. The credentials are validated
 * locally first. Every failure path shows a "Login Failed" banner and calls onFailure; only a full
 * success shows the welcome banner.
 */
#include "controllers/session/InfoController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/SignUpAndLogin.h"
#include "api/SignUpExtractor.h"
#include "api/UserService.h"
#include "common/Console.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"
#include "validation/Validator.h"

// Registering "Login Successful" as a success title gives that banner the success icon; every
// other title gets the warning icon.
InfoController::InfoController(QWidget *context) : Controller(context, {QStringLiteral("Login Successful")}) {}

QCoro::Task<void> InfoController::control(Callback onSuccess, Callback onFailure)
{
    const InfoController self = *this;
    auto &session = PersonalInformation::instance();
    const QString userName = session.userName.get();
    const QString password = session.password.get();
    const QString failedTitle = QStringLiteral("Login Failed");
    Validator::Fields fields;
    fields.emailOrPhoneNumberUserNameController = userName;
    fields.passwordController = password;
    // A non-empty result is the validation message, which becomes the banner text; no request is
    // sent.
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(failedTitle, message, NamedColors::red());
        call(onFailure);
        co_return;
    }
    try {
        const SignUpExtractor envelope =
            SignUpExtractor::fromJson(co_await SignUpAndLogin(baseUrl()).loginUser(password, userName));
        // A 200 without a message map is caught before the code test, so it gets its own text
        // instead of the refusal branch.
        if (envelope.code == 200 && !envelope.hasMsgMap()) {
            self.showMessage(failedTitle, QStringLiteral("Invalid server response."), NamedColors::red());
            call(onFailure);
            co_return;
        }
        if (envelope.code != 200) {
            // Here onFailure runs before the banner, the reverse of the validation branch above.
            call(onFailure);
            self.showMessage(failedTitle, envelope.msgText.value_or(QStringLiteral("Unknown error occurred.")),
                             NamedColors::red());
            co_return;
        }
        const QString token = requireText(envelope.msgMap(), "token");
        // The user record is fetched before anything is stored, so a throw here leaves the
        // session's previous token in place.
        const SignUpExtractor user = SignUpExtractor::fromJson(co_await UserService(baseUrl()).getUserData(token));
        session.tokenMsgInformation = token;
        session.userName = userName;
        session.password = password;
        // The new token is already stored when a missing user record throws. The session then
        // holds the new token with the old user record.
        if (!user.hasMsgMap())
            throw std::runtime_error("the user record is missing");
        session.infoData = user.msgMap();
    } catch (const std::exception &e) {
        call(onFailure);
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        // This branch is also reached when requireText finds no text "token" in a 200 answer.
        self.showMessage(failedTitle, QStringLiteral("An unexpected error occurred."), NamedColors::red());
        co_return;
    }
    // Outside the try: a fault in the caller's callback is not a failed refresh.
    call(onSuccess);
    self.showMessage(QStringLiteral("Login Successful"), QStringLiteral("Welcome Back to Quillet"), NamedColors::green());
}
