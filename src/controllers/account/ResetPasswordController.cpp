/*
 * Checks the new password, its confirmation and the reset code locally, then sends the code as an
 * integer with the password and the identifier to the account service, and reports the answer in a
 * banner. A local refusal shows a banner and calls neither callback. Every later failure calls
 * onFailure before its banner.
 */
#include "controllers/account/ResetPasswordController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "viewkit/Tone.h"
#include "validation/Validator.h"

ResetPasswordController::ResetPasswordController(QWidget *context)
    : Controller(context, {QStringLiteral("Password Reset Successfully")})
{
}

QCoro::Task<void> ResetPasswordController::resetPassword(Callback onSuccess, Callback onFailure)
{
    // The coroutine reads the fields from its own copy, which is kept in its frame across the
    // await, not from *this.
    const ResetPasswordController self = *this;
    const QString password = self.newPassword.text();
    const QString code = self.resetCode.text();
    Validator::Fields fields;
    fields.passwordController = password;
    fields.confirmPasswordController = self.confirmPassword.text();
    fields.resetPasswordCodeController = code;
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        co_return;
    }
    try {
        const std::optional<qint64> number = Envelope::parseInteger(code);
        // A code that does not parse as an integer ends in the catch below, which calls onFailure
        // and shows the generic error banner.
        if (!number)
            throw std::runtime_error("the reset code is not a number");
        const Envelope envelope = Envelope::fromJson(
            co_await AccountApi(baseUrl()).resetPassword(*number, password, self.identifier.text()));
        // Only code 200 counts as success; the server's message, if any, fills the failure banner.
        if (envelope.code == 200) {
            call(onSuccess);
            self.showMessage(QStringLiteral("Password Reset Successfully"), QString(), Tone::Success);
        } else {
            call(onFailure);
            self.showMessage(QStringLiteral("Reset Password Failed"), envelope.msgText.value_or(QString()),
                             Tone::Failure);
        }
    } catch (const std::exception &e) {
        call(onFailure);
        Console::line(QStringLiteral("Error resetting password: ") + QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Error"), QStringLiteral("An error occurred while resetting the password."),
                         Tone::Failure);
    }
}
