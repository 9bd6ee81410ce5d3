/*
 * Checks the three profile texts with AddApplicationValidator, then gets a fresh token through
 * Relogin and sends the texts with AccountApi. A 200 code shows success, refreshes the user record
 * and closes the page. Validation failures, other codes and exceptions call onFailure.
 */
#include "controllers/account/CompleteProfileController.h"

#include <nlohmann/json.hpp>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/RefreshUserController.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

CompleteProfileController::CompleteProfileController(QWidget *context)
    : Controller(context, {QStringLiteral("Personal details saved")})
{
}

QCoro::Task<void> CompleteProfileController::completeProfile(Callback onSuccess, Callback onFailure)
{
    // Later steps read the copy's fields and context across the awaits, not *this.
    const CompleteProfileController self = *this;
    const QString name = self.fullName.text();
    const QString phone = self.secondaryPhone.text();
    const QString telegram = self.telegramId.text();
    Console::line(name);
    AddApplicationValidator::Fields fields;
    fields.fullNameController = name;
    fields.phoneNumberController = phone;
    fields.telegramIdController = telegram;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("add Application Failed"), message, Tone::Failure);
        // Nothing was sent: the button that asked is ready again at once.
        call(onFailure);
        co_return;
    }
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // Without a token it returns without calling either callback.
        if (!token)
            co_return;
        const Envelope envelope = Envelope::fromJson(
            co_await AccountApi(baseUrl()).completeProfile(name, phone, telegram, *token));
        if (envelope.code == 200) {
            // Told before the page closes: a banner of a closed page is skipped.
            self.showMessage(QStringLiteral("Personal details saved"), messageOf(envelope.msgText), Tone::Success);
            // onSuccess is passed for both outcomes of the refresh, so the caller is told of
            // success even if the refresh fails.
            RefreshUserController(self.context()).control(onSuccess, onSuccess);
            self.closePage();
            co_return;
        }
        call(onFailure);
        self.showMessage(QStringLiteral("Not added"), messageOf(envelope.msgText), Tone::Failure);
    } catch (const std::exception &e) {
        call(onFailure);
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
    }
}
