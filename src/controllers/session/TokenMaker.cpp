/*
 * Gets a fresh token by logging in through SignUpAndLogin with the credentials in
 * PersonalInformation. A code other than 200 resets navigation to the login route and yields
 * nullopt. tokenMaker awaits that token, then awaits the caller's callback with it.
 */
#include "controllers/session/TokenMaker.h"

#include <nlohmann/json.hpp>

#include "api/SignUpAndLogin.h"
#include "api/SignUpExtractor.h"
#include "store/PersonalInformation.h"

TokenMaker::TokenMaker(QWidget *context) : Controller(context) {}

QCoro::Task<std::optional<QString>> TokenMaker::freshToken() const
{
    // A copy, so the redirect below still has a context holder after the caller drops this object.
    const TokenMaker self = *this;
    auto &session = PersonalInformation::instance();
    const Json answer = co_await SignUpAndLogin(baseUrl()).loginUser(session.password.get(), session.userName.get());
    const SignUpExtractor envelope = SignUpExtractor::fromJson(answer);
    if (envelope.code != 200) {
        self.navigateAndRemoveAll(QStringLiteral("/sighUp_app"));
        co_return std::nullopt;
    }
    // A 200 whose message map has no text "token" throws here rather than yielding nullopt.
    co_return requireText(envelope.msgMap(), "token");
}

QCoro::Task<void> TokenMaker::tokenMaker(std::function<QCoro::Task<void>(QString)> callback) const
{
    const TokenMaker self = *this;
    const std::optional<QString> token = co_await self.freshToken();
    // The callback is skipped when it is empty or when the login was refused.
    if (token && callback)
        co_await callback(*token);
}
