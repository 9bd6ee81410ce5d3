/*
 * Gets a fresh token, parses the typed code as an integer and sends both to the verification
 * service. On code 200 the info refresh starts with onSuccess for both of its outcomes, and a
 * green banner shows. A refusal shows its message in red, then calls onFailure.
 */
#include "controllers/account/VerifiCationController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/SignUpExtractor.h"
#include "api/VerificationConnection.h"
#include "common/Console.h"
#include "controllers/session/InfoController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"

VerifiCationController::VerifiCationController(QWidget *context) : Controller(context, {QStringLiteral("verified")})
{
}

QCoro::Task<void> VerifiCationController::verify(Callback onSuccess, Callback onFailure)
{
    const VerifiCationController self = *this;
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // Without a token nothing more happens: there is no banner and neither callback runs.
        if (!token)
            co_return;
        const std::optional<qint64> code = SignUpExtractor::parseInteger(self.code.text());
        if (!code)
            throw std::runtime_error("the code is not a number");
        const SignUpExtractor envelope =
            SignUpExtractor::fromJson(co_await VerificationConnection().verificationCode(*code, *token));
        if (envelope.code == 200) {
            // Either outcome of the refresh ends the verification once.
            InfoController(self.context()).control(onSuccess, onSuccess);
            self.showMessage(QStringLiteral("verified"), QString(), NamedColors::green());
            co_return;
        }
        // A refusal without a message, like a code that is not a number, goes to the catch, which
        // logs it and calls onFailure with no banner.
        if (!envelope.msgText)
            throw std::runtime_error("refused without a message");
        self.showMessage(QStringLiteral("Failed"), *envelope.msgText, NamedColors::red());
        call(onFailure);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}
