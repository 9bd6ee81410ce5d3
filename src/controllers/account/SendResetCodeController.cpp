/*
 * Checks only the identifier field, then asks the account service to send a reset code to it and
 * shows the answer's message in a banner. onSuccess runs only on code 200. A refused identifier, a
 * non-200 answer and a thrown error each end with a banner and no callback.
 */
#include "controllers/account/SendResetCodeController.h"

#include <nlohmann/json.hpp>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "viewkit/Tone.h"
#include "validation/Validator.h"

SendResetCodeController::SendResetCodeController(QWidget *context)
    : Controller(context, {QStringLiteral("Code Sent Successfully")})
{
}

QCoro::Task<void> SendResetCodeController::sendResetPasswordOtp(Callback onSuccess)
{
    // The copy in the coroutine frame keeps the field readable across the await.
    const SendResetCodeController self = *this;
    const QString identifier = self.identifier.text();
    Validator::Fields fields;
    fields.emailOrPhoneNumberUserNameController = identifier;
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        co_return;
    }
    try {
        const Envelope envelope =
            Envelope::fromJson(co_await AccountApi(baseUrl()).sendResetCode(identifier));
        if (envelope.code == 200) {
            call(onSuccess);
            self.showMessage(QStringLiteral("Code Sent Successfully"), envelope.msgText.value_or(QString()),
                             Tone::Success);
        } else {
            self.showMessage(QStringLiteral("Failed"), envelope.msgText.value_or(QString()), Tone::Failure);
        }
    } catch (const std::exception &e) {
        // The exception text goes only to the console, and the banner stays generic.
        Console::line(QStringLiteral("Error sending reset password OTP: ") + QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Error"), QStringLiteral("An error occurred while sending the code."),
                         Tone::Failure);
    }
}
