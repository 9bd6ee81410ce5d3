/*
 * Sends the account requests to the backend. Each method fills a JSON body and an Endpoint
 * description, then awaits ApiRequest::send with the base URL, the endpoint, a token and the body.
 * Unauthorised requests pass an empty token, and requests without a body pass nullopt. The
 * identifier-based requests pick their JSON key from Validator's classification, so an
 * unrecognised identifier throws before anything is sent.
 */
#include "api/AccountApi.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "api/RequestFailure.h"
#include "common/JsonText.h"
#include "validation/Validator.h"

// The failure prefixes are the console texts as they are, even where one names another operation.
using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;
using JsonText::fromQString;

namespace {

// Takes the usual definition for the path and prefix and turns its authorization off, for requests
// made before login.
Endpoint unauthorised(const char *path, const char *prefix)
{
    Endpoint e = authorised(path, prefix);
    e.authorization = false;
    return e;
}

// The kind of an identifier is the key it travels under; a text of no allowed kind is never sent.
std::string identifierKey(const QString &identifier, std::initializer_list<const char *> allowed,
                          const QString &what)
{
    // For example, if Validator names the text "email" and "email" is allowed, the body carries it
    // under "email". A kind that is recognised but not allowed, such as "username" for sign-up,
    // throws.
    const QString kind = Validator::recognizeInputType(identifier);
    for (const char *key : allowed) {
        if (kind == QLatin1String(key))
            return key;
    }
    throw RequestFailure::wrapped(RequestFailure::Kind::NotSent,
                                  QStringLiteral("The identifier is not a valid ") + what);
}

// Built from an empty Endpoint rather than from authorised. Its success line starts with " 200 ",
// and it also logs the failure body.
Endpoint verification(const char *name)
{
    Endpoint e;
    e.path = QStringLiteral("/") + QString::fromLatin1(name);
    e.acceptsCreated = false;
    e.userDataFamily = true;
    e.successLine = true;
    e.successLinePrefix = QStringLiteral(" 200 ");
    e.failureBodyLine = true;
    return e;
}

// The card number is sent as decimal text, so 1234 becomes "1234". The properties array holds the
// card first and the wallet second, both typed "STRING", under an owner record of type "BANK".
Json walletBody(qint64 cardNumber, const QString &cardOwnerName, const QString &cryptoWallet)
{
    Json card = Json::object();
    card["name"] = "card";
    card["value"] = std::to_string(cardNumber);
    card["type"] = "STRING";
    Json wallet = Json::object();
    wallet["name"] = "wallet";
    wallet["value"] = fromQString(cryptoWallet);
    wallet["type"] = "STRING";
    Json body = Json::object();
    body["name"] = fromQString(cardOwnerName);
    body["type"] = "BANK";
    body["properties"] = Json::array({std::move(card), std::move(wallet)});
    return body;
}

} // namespace

AccountApi::AccountApi(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QString AccountApi::baseUrl() const
{
    // Without a stored URL, the current setting is read at each request, so a changed setting
    // takes effect on the next call.
    return m_baseUrl ? *m_baseUrl : ApiRequest::currentBaseUrl();
}

QCoro::Task<Json> AccountApi::login(QString password, QString identifier)
{
    Endpoint e = unauthorised("/login", "Failed to login: ");
    e.failureBodyLine = true;
    Json body = Json::object();
    const std::string key =
        identifierKey(identifier, {"phone", "email", "username"}, QStringLiteral("username, email or phone number"));
    body[key] = fromQString(identifier);
    body["password"] = fromQString(password);
    co_return co_await ApiRequest::send(baseUrl(), e, QString(), std::move(body));
}

QCoro::Task<Json> AccountApi::signUp(QString emailOrPhone, QString password, QString userName)
{
    const Endpoint e = unauthorised("/signup", "Failed to signup: ");
    Json body = Json::object();
    body["username"] = fromQString(userName);
    const std::string key = identifierKey(emailOrPhone, {"email", "phone"}, QStringLiteral("email or phone number"));
    body[key] = fromQString(emailOrPhone);
    body["password"] = fromQString(password);
    co_return co_await ApiRequest::send(baseUrl(), e, QString(), std::move(body));
}

QCoro::Task<Json> AccountApi::sendResetCode(QString identifier)
{
    const Endpoint e =
        withSuccessLine(unauthorised("/send_reset_password_otp", "Failed to send reset password OTP: "));
    Json body = Json::object();
    body["username"] = fromQString(identifier);
    co_return co_await ApiRequest::send(baseUrl(), e, QString(), std::move(body));
}

QCoro::Task<Json> AccountApi::resetPassword(qint64 resetCode, QString newPassword, QString identifier)
{
    const Endpoint e = withSuccessLine(unauthorised("/reset_password", "Failed to reset password: "));
    Json body = Json::object();
    body["username"] = fromQString(identifier);
    body["password"] = fromQString(newPassword);
    // The reset code goes as a JSON number here, while verifyCode sends its code as text.
    body["otp"] = resetCode;
    co_return co_await ApiRequest::send(baseUrl(), e, QString(), std::move(body));
}

QCoro::Task<Json> AccountApi::getUser(QString token)
{
    Endpoint e;
    e.path = QStringLiteral("/get_user");
    // No body is sent, so no content type is declared.
    e.contentType = false;
    e.acceptsCreated = false;
    e.userDataFamily = true;
    // The success body holds the user record with its password: never printed.
    e.failureBodyLine = true;
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::nullopt);
}

QCoro::Task<Json> AccountApi::sendVerificationCode(QString token)
{
    Endpoint e = verification("send_verification_code");
    e.contentType = false;
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::nullopt);
}

QCoro::Task<Json> AccountApi::verifyCode(qint64 code, QString token)
{
    Json body = Json::object();
    body["otp"] = fromQString(QString::number(code));
    co_return co_await ApiRequest::send(baseUrl(), verification("verify_otp"), std::move(token), std::move(body));
}

QCoro::Task<Json> AccountApi::getVersion(QString token)
{
    // The success line is printed with the prefix "response body is ".
    const Endpoint e = withSuccessLine(authorised("/get_version", "Failed : "), "response body is ");
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::nullopt);
}

QCoro::Task<Json> AccountApi::completeProfile(QString fullName, QString secondaryPhone, QString telegramId,
                                              QString token)
{
    Json body = Json::object();
    body["full_name"] = fromQString(fullName);
    body["secondary_phone"] = fromQString(secondaryPhone);
    body["telegram_id"] = fromQString(telegramId);
    const Endpoint e = withSuccessLine(authorised("/complete_profile", "Failed to provide txt: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AccountApi::addWallet(qint64 cardNumber, QString cardOwnerName, QString token, QString cryptoWallet)
{
    const Endpoint e = withSuccessLine(authorised("/add_wallet", "Failed to provide txt: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token),
                                        walletBody(cardNumber, cardOwnerName, cryptoWallet));
}

QCoro::Task<Json> AccountApi::editWallet(qint64 cardNumber, QString cardOwnerName, QString token,
                                         QString cryptoWallet, qint64 walletId)
{
    Json body = walletBody(cardNumber, cardOwnerName, cryptoWallet);
    // The edit body is the same wallet body plus the wallet id as decimal text.
    body["wallet_id"] = std::to_string(walletId);
    const Endpoint e = withSuccessLine(authorised("/edit_wallet", "Failed to provide txt: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}
