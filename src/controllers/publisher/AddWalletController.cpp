#include "controllers/publisher/AddWalletController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AddAppVerificationFormsConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/InfoController.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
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
        self.showMessage(QStringLiteral("Failed"), message, NamedColors::red());
        call(onFailure);
        co_return;
    }
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        if (!token)
            co_return;
        const std::optional<qint64> card = SignUpExtractor::parseInteger(number);
        if (!card)
            throw std::runtime_error("the card number is not a number");
        AddAppVerificationFormsConnection connection(baseUrl());
        Json answer;
        if (self.m_walletId)
            answer = co_await connection.editWallet(*card, owner, *token, self.cryptoWallet.text(), *self.m_walletId);
        else
            answer = co_await connection.addWallet(*card, owner, *token, self.cryptoWallet.text());
        const SignUpExtractor envelope = SignUpExtractor::fromJson(answer);
        if (envelope.code == 200) {
            const QString text = messageOf(envelope.msgText);
            InfoController(self.context())
                .control(
                    [self, text, onSuccess] {
                        self.showMessage(QStringLiteral("add payment"), text, NamedColors::green());
                        call(onSuccess);
                    },
                    onSuccess);
        } else {
            call(onFailure);
            self.showMessage(QStringLiteral("Not added"), messageOf(envelope.msgText), NamedColors::red());
        }
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        call(onFailure);
    }
}
