/*
 * Gets a fresh token through Relogin, parses the typed code as an integer and sends both to the
 * account service for verification. Code 200 starts a user refresh whose two outcomes both run
 * onSuccess, and shows a success banner. A refusal shows its message, then calls onFailure.
 */
#include "controllers/account/VerifyAccountController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/Envelope.h"
#include "api/AccountApi.h"
#include "common/Console.h"
#include "controllers/session/RefreshUserController.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"

VerifyAccountController::VerifyAccountController(QWidget *context) : Controller(context, {QStringLiteral("verified")})
{
}

QCoro::Task<void> VerifyAccountController::verify(Callback onSuccess, Callback onFailure)
{
    const VerifyAccountController self = *this;
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // A missing token ends the call silently, with no banner and no callback.
        if (!token)
            co_return;
        const std::optional<qint64> code = Envelope::parseInteger(self.code.text());
        if (!code)
            throw std::runtime_error("the code is not a number");
        const Envelope envelope =
            Envelope::fromJson(co_await AccountApi().verifyCode(*code, *token));
        if (envelope.code == 200) {
            // Either outcome of the refresh ends the verification once.
            RefreshUserController(self.context()).control(onSuccess, onSuccess);
            self.showMessage(QStringLiteral("verified"), QString(), Tone::Success);
            co_return;
        }
        // A refusal without a message and a code that is not a number both land in the catch,
        // which logs them and calls onFailure with no banner.
        if (!envelope.msgText)
            throw std::runtime_error("refused without a message");
        self.showMessage(QStringLiteral("Failed"), *envelope.msgText, Tone::Failure);
        call(onFailure);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}
