/*
 * Validates the user name, password and email or phone, creates the account through the account
 * service, then reads the new user record with the answer's token before the welcome banner.
 * Validation refusals and non-200 answers call onFailure. On success onSuccess runs before the
 * record is read, so that read cannot change the outcome.
 */
#include "controllers/account/SignUpController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "viewkit/Tone.h"
#include "validation/Validator.h"

SignUpController::SignUpController(QWidget *context, TextField emailOrPhone, TextField password, TextField userName)
    : Controller(context, {QStringLiteral("SignUp Successful")}), m_emailOrPhone(std::move(emailOrPhone)),
      m_password(std::move(password)), m_userName(std::move(userName))
{
}

QCoro::Task<void> SignUpController::signUp(Callback onSuccess, Callback onFailure)
{
    const SignUpController self = *this;
    const QString emailOrPhone = self.m_emailOrPhone.text();
    const QString password = self.m_password.text();
    const QString userName = self.m_userName.text();
    Validator::Fields fields;
    fields.userNameController = userName;
    fields.passwordController = password;
    fields.emailOrPhoneController = emailOrPhone;
    const QString message = Validator::signUpValidateAllFields(fields);
    if (!message.isEmpty()) {
        // Validation refusals use the refusal tone, and here the banner comes before onFailure.
        self.showMessage(QStringLiteral("Failed"), message, Tone::Refusal);
        call(onFailure);
        co_return;
    }
    try {
        const Envelope envelope = Envelope::fromJson(
            co_await AccountApi(baseUrl()).signUp(emailOrPhone, password, userName));
        if (envelope.code == 200) {
            call(onSuccess);
            // The record is read only to warm the account up; its answer is not used, and its
            // failure must not report a failure after the success was reported.
            try {
                co_await AccountApi(baseUrl()).getUser(requireText(envelope.msgMap(), "token"));
            } catch (const std::exception &e) {
                Console::line(QString::fromUtf8(e.what()));
            }
            self.showMessage(QStringLiteral("SignUp Successful"), QStringLiteral("Welcome to Quillet"),
                             Tone::Success);
            co_return;
        }
        // A refusal with no message is thrown, so the catch below logs it and runs onFailure, with
        // no banner.
        if (!envelope.msgText)
            throw std::runtime_error("refused without a message");
        call(onFailure);
        self.showMessage(QStringLiteral("SignUp Failed"), *envelope.msgText, Tone::Failure);
    } catch (const std::exception &e) {
        // No banner here: a thrown failure is reported only through onFailure and the console.
        call(onFailure);
        Console::line(QString::fromUtf8(e.what()));
    }
}
