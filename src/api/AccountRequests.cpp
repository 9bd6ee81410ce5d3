/*
 * Sends the three unauthorised account requests (login, sign-up and the password reset) to a base
 * URL fixed at construction. Each method builds a JSON body and an Endpoint with authorization
 * turned off, then awaits ApiRequest::send with an empty token. Login and sign-up send the
 * identifier under the key of its recognised kind, and they throw before sending when the kind is
 * not allowed.
 */
#include "api/AccountRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "api/RequestFailure.h"
#include "common/JsonText.h"
#include "validation/Validator.h"

namespace {

Endpoint unauthorised(const char *path, const char *prefix)
{
    Endpoint e = EndpointDefs::authorised(path, prefix);
    e.authorization = false;
    return e;
}

// The kind of an identifier is the key it travels under; a text of no allowed kind is never sent.
std::string identifierKey(const QString &identifier, std::initializer_list<const char *> allowed,
                          const QString &what)
{
    // The classifier's answer must equal one of the allowed keys exactly. Otherwise the request
    // fails as NotSent and nothing goes out.
    const QString kind = Validator::recognizeInputType(identifier);
    for (const char *key : allowed) {
        if (kind == QLatin1String(key))
            return key;
    }
    throw RequestFailure::wrapped(RequestFailure::Kind::NotSent,
                                  QStringLiteral("The identifier is not a valid ") + what);
}

} // namespace

AccountRequests::AccountRequests(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<Json> AccountRequests::loginUser(QString password, QString identifier)
{
    // The failure prefixes are the console texts as they are, even where one names another operation.
    Endpoint e = unauthorised("/login", "Failed to login: ");
    e.failureBodyLine = true;
    Json body = Json::object();
    // identifierKey runs before the request exists, so an invalid identifier throws out of the
    // coroutine without any network call.
    body[identifierKey(identifier, {"phone", "email", "username"}, QStringLiteral("username, email or phone number"))] = JsonText::fromQString(identifier);
    body["password"] = JsonText::fromQString(password);
    co_return co_await ApiRequest::send(m_baseUrl, e, QString(), std::move(body));
}

QCoro::Task<Json> AccountRequests::signUpUser(QString emailOrPhone, QString password, QString userName)
{
    const Endpoint e = unauthorised("/signup", "Failed to signup: ");
    Json body = Json::object();
    body["username"] = JsonText::fromQString(userName);
    body[identifierKey(emailOrPhone, {"email", "phone"}, QStringLiteral("email or phone number"))] = JsonText::fromQString(emailOrPhone);
    body["password"] = JsonText::fromQString(password);
    co_return co_await ApiRequest::send(m_baseUrl, e, QString(), std::move(body));
}

QCoro::Task<Json> AccountRequests::sendResetPasswordOtp(QString identifier)
{
    const Endpoint e = EndpointDefs::withSuccessLine(
        unauthorised("/send_reset_password_otp", "Failed to send reset password OTP: "));
    Json body = Json::object();
    body["username"] = JsonText::fromQString(identifier);
    co_return co_await ApiRequest::send(m_baseUrl, e, QString(), std::move(body));
}

QCoro::Task<Json> AccountRequests::resetPassword(qint64 resetCode, QString newPassword, QString identifier)
{
    const Endpoint e = EndpointDefs::withSuccessLine(unauthorised("/reset_password", "Failed to reset password: "));
    Json body = Json::object();
    body["username"] = JsonText::fromQString(identifier);
    body["password"] = JsonText::fromQString(newPassword);
    // The code is stored as a JSON number.
    body["otp"] = resetCode;
    co_return co_await ApiRequest::send(m_baseUrl, e, QString(), std::move(body));
}
