/*
 * Fetches one application's total earning via AddAppVerificationFormsConnection and stores it in
 * PersonalInformation::totalAmount. A fresh token comes from TokenMaker, and the answer is read
 * with SignUpExtractor, whose code must be 200 and whose msgText must parse as an integer. On
 * success a "Done" banner is shown before onSuccess runs; every failure shows the same failure
 * text and calls onFailure.
 */
#include "controllers/publisher/TotalAmountController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/AddAppVerificationFormsConnection.h"
#include "api/SignUpExtractor.h"
#include "common/Console.h"
#include "controllers/session/TokenMaker.h"
#include "shell/NamedColors.h"
#include "store/PersonalInformation.h"

TotalAmountController::TotalAmountController(QWidget *context, qint64 appId)
    : Controller(context, {QStringLiteral("Done")}), m_appId(appId)
{
}

QCoro::Task<void> TotalAmountController::getAmount(Callback onSuccess, Callback onFailure)
{
    const TotalAmountController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the payment data");
    try {
        const std::optional<QString> token = co_await TokenMaker(self.context()).freshToken();
        // A missing token ends the call with neither callback run.
        if (!token)
            co_return;
        const SignUpExtractor envelope = SignUpExtractor::fromJson(
            co_await AddAppVerificationFormsConnection(baseUrl()).totalEarning(self.m_appId, *token));
        if (envelope.code != 200) {
            self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
            call(onFailure);
            co_return;
        }
        const std::optional<qint64> amount =
            envelope.msgText ? SignUpExtractor::parseInteger(*envelope.msgText) : std::nullopt;
        // Thrown so the catch logs it with the "Login Error: " prefix and takes the shared failure
        // path.
        if (!amount)
            throw std::runtime_error("the total earning is not an integer");
        PersonalInformation::instance().totalAmount = *amount;
        self.showMessage(QStringLiteral("Done"), QStringLiteral("add payment data Successful"), NamedColors::green());
        Console::line(QStringLiteral("total amount : %1 ").arg(*amount));
        call(onSuccess);
    } catch (const std::exception &e) {
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Failed"), failedText, NamedColors::red());
        call(onFailure);
    }
}
