/*
 * Logs in again with the SessionStore credentials to get a token for the next request. freshToken
 * does the login itself, and tokenMaker wraps it for callers that only want to run work with the
 * token.
 */
#include "controllers/session/Relogin.h"

#include <nlohmann/json.hpp>

#include "api/AccountApi.h"
#include "api/Envelope.h"
#include "store/SessionStore.h"

Relogin::Relogin(QWidget *context) : Controller(context) {}

QCoro::Task<std::optional<QString>> Relogin::freshToken() const
{
    const Relogin self = *this;
    auto &session = SessionStore::instance();
    const Json answer = co_await AccountApi(baseUrl()).login(session.password.get(), session.userName.get());
    const Envelope envelope = Envelope::fromJson(answer);
    if (envelope.code != 200) {
        self.navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
        co_return std::nullopt;
    }
    // A 200 answer without a text "token" throws from requireText instead of yielding nullopt, so
    // the caller sees an error, not a refusal.
    co_return requireText(envelope.msgMap(), "token");
}

QCoro::Task<void> Relogin::tokenMaker(std::function<QCoro::Task<void>(QString)> callback) const
{
    const Relogin self = *this;
    const std::optional<QString> token = co_await self.freshToken();
    // An empty callback is skipped, just as a refusal skips it.
    if (token && callback)
        co_await callback(*token);
}
