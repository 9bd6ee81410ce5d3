/*
 * Adds or edits the publisher's payout wallet. The owner name and card number are validated, then
 * sent with the crypto wallet text through AuthorisedRequest; on success the user record is
 * reloaded before the green banner.
 */
#include "controllers/publisher/AddWalletController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "controllers/session/AuthorisedRequest.h"
#include "controllers/session/RefreshUserController.h"
#include "viewkit/Tone.h"
#include "validation/AddApplicationValidator.h"

AddWalletController::AddWalletController(QWidget *context) : Controller(context, {QStringLiteral("add payment")}) {}

QCoro::Task<void> AddWalletController::addWallet(Callback onSuccess, Callback onFailure)
{
    // A plain copy of the shared part: the edit form only differs by the wallet id.
    const AddWalletController self = *this;
    const QString number = self.cardNumber.text();
    const QString owner = self.cardOwnerName.text();
    AddApplicationValidator::Fields fields;
    fields.cardNameController = owner;
    fields.cardNumberController = number;
    const QString message = AddApplicationValidator::addApplicationAllFields(fields);
    if (!message.isEmpty()) {
        self.showMessage(QStringLiteral("Failed"), message, Tone::Failure);
        call(onFailure);
        co_return;
    }
    co_await AuthorisedRequest::send(
        self,
        [&](QString token) -> QCoro::Task<Json> {
            // The card number is parsed inside the request, once a token is in hand. Text that is
            // not an integer throws here, and no wallet call is made.
            const std::optional<qint64> card = Envelope::parseInteger(number);
            if (!card)
                throw std::runtime_error("the card number is not a number");
            AccountApi connection(baseUrl());
            // A set wallet id turns the call into an edit of that wallet. This class never sets
            // the id itself; only the protected member carries it.
            if (self.m_walletId)
                co_return co_await connection.editWallet(*card, owner, token, self.cryptoWallet.text(), *self.m_walletId);
            co_return co_await connection.addWallet(*card, owner, token, self.cryptoWallet.text());
        },
        [&](const QString &text) {
            RefreshUserController(self.context())
                .control(
                    [self, text, onSuccess] {
                        self.showMessage(QStringLiteral("add payment"), text, Tone::Success);
                        call(onSuccess);
                    },
                    onSuccess);
        },
        onFailure);
}
