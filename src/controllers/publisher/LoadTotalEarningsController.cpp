/*
 * Fetches one application's total earning and stores it as SessionStore::totalAmount. getAmount
 * gets a fresh token, checks the envelope code, then requires msgText to parse as an integer. A
 * code other than 200, a missing or unparsable text, or any thrown error shows the failure banner
 * and calls onFailure.
 */
#include "controllers/publisher/LoadTotalEarningsController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "api/PublisherApi.h"
#include "api/Envelope.h"
#include "common/Console.h"
#include "controllers/session/Relogin.h"
#include "viewkit/Tone.h"
#include "store/SessionStore.h"

LoadTotalEarningsController::LoadTotalEarningsController(QWidget *context, qint64 appId)
    : Controller(context), m_appId(appId)
{
}

QCoro::Task<void> LoadTotalEarningsController::getAmount(Callback onSuccess, Callback onFailure)
{
    const LoadTotalEarningsController self = *this;
    const QString failedText = QStringLiteral("Couldn't get the payment data");
    try {
        const std::optional<QString> token = co_await Relogin(self.context()).freshToken();
        // With no token the method ends without a banner or either callback.
        if (!token)
            co_return;
        const Envelope envelope = Envelope::fromJson(
            co_await PublisherApi(baseUrl()).totalEarning(self.m_appId, *token));
        if (envelope.code != 200) {
            self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
            call(onFailure);
            co_return;
        }
        const std::optional<qint64> amount =
            envelope.msgText ? Envelope::parseInteger(*envelope.msgText) : std::nullopt;
        // Thrown rather than handled here, so that the catch below logs it and takes the same
        // failure path.
        if (!amount)
            throw std::runtime_error("the total earning is not an integer");
        // A load: no success banner.
        SessionStore::instance().totalAmount = *amount;
        Console::line(QStringLiteral("total amount : %1 ").arg(*amount));
        // onSuccess runs only after the amount is stored.
        call(onSuccess);
    } catch (const std::exception &e) {
        // Every operation's console failure line starts "Login Error: ", on purpose.
        Console::line(QStringLiteral("Login Error: ") + QString::fromUtf8(e.what()));
        self.showMessage(QStringLiteral("Failed"), failedText, Tone::Failure);
        call(onFailure);
    }
}
