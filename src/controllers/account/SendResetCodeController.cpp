#include "controllers/account/SendResetCodeController.h"

#include <nlohmann/json.hpp>

#include "api/SignUpAndLogin.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "shell/NamedColors.h"
#include "validation/Validator.h"

SendResetCodeController::SendResetCodeController(QWidget *context)
    : Controller(context, {QStringLiteral("Code Sent Successfully")})
{
}

QCoro::Task<void> SendResetCodeController::sendResetPasswordOtp(Callback onSuccess)
{
    const SendResetCodeController self = *this;
    const QString identifier = self.identifier.text();
    Validator::Fields fields;
    fields.emailOrPhoneNumberUserNameController = identifier;
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, NamedColors::red());
        co_return;
    }
    try {
        const SignUpExtractor envelope =
            SignUpExtractor::fromJson(co_await SignUpAndLogin(baseUrl()).sendResetPasswordOtp(identifier));
        if (envelope.code == 200) {
            call(onSuccess);
            self.showMessage(QStringLiteral("Code Sent Successfully"), envelope.msgText.value_or(QString()),
                             NamedColors::green());
        } else {
            self.showMessage(QStringLiteral("Failed"), envelope.msgText.value_or(QString()), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Error sending reset password OTP: ") + QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Error"), QStringLiteral("An error occurred while sending the code."),
                         NamedColors::red());
    }
}
