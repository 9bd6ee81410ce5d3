/*
 * Builds the JSON bodies of the publisher's form requests and sends each one through
 * ApiRequest::send. Each call passes the base URL fixed at construction, the caller's token and an
 * endpoint from EndpointDefs::authorised, which is mostly wrapped by withSuccessLine. Identifiers
 * go into the bodies as decimal text, except in totalEarning. Both wallet requests share one body
 * layout from walletBody. Some methods write a console line first, and no method catches, so a
 * failure of ApiRequest::send reaches the caller unchanged.
 */
#include "api/PublisherFormsRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/Console.h"
#include "common/JsonText.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;
using JsonText::fromQString;

namespace {

// Both wallet requests send the owner's name as the entry name, with type BANK and a properties
// list of exactly two STRING entries, card first and wallet second. The card number goes as
// decimal text: 4111 becomes "4111", and a negative number keeps its minus sign.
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

// The base URL is stored as given and is not checked here.
PublisherFormsRequests::PublisherFormsRequests(QString baseUrl)
    : m_baseUrl(std::move(baseUrl))
{
}

QCoro::Task<Json> PublisherFormsRequests::addApp(QString description, QString name, QString url,
                                                            QString platform, QString token)
{
    // The body carries no app_id; editAddApp sends the same four fields plus that one.
    Json body = Json::object();
    body["name"] = fromQString(name);
    body["description"] = fromQString(description);
    body["url"] = fromQString(url);
    body["platform"] = fromQString(platform);
    // The failure prefixes are the console texts as they are, even where one names another operation.
    co_return co_await ApiRequest::send(m_baseUrl, withSuccessLine(authorised("/add_app", "Failed to add App: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherFormsRequests::editAddApp(QString description, qint64 appId, QString name,
                                                                QString url, QString platform, QString token)
{
    // The console line is written before the body is built or sent, so it appears even when the
    // request then fails.
    Console::line(QStringLiteral("edit app"));
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    body["name"] = fromQString(name);
    body["description"] = fromQString(description);
    body["url"] = fromQString(url);
    body["platform"] = fromQString(platform);
    co_return co_await ApiRequest::send(m_baseUrl, withSuccessLine(authorised("/edit_app", "Failed to add App: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherFormsRequests::provideTxt(qint64 appId, QString token, QString txtUrl)
{
    // The proof URL is echoed to the console as given, before the fixed "provide txt" line.
    Console::line(txtUrl);
    Console::line(QStringLiteral("provide txt"));
    Json body = Json::object();
    body["txt_url"] = fromQString(txtUrl);
    body["app_id"] = std::to_string(appId);
    co_return co_await ApiRequest::send(m_baseUrl,
                                        withSuccessLine(authorised("/provide_txt", "Failed to provide txt: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherFormsRequests::completeProfile(QString fullName, QString secondaryPhone,
                                                                     QString telegramId, QString token)
{
    Json body = Json::object();
    body["full_name"] = fromQString(fullName);
    body["secondary_phone"] = fromQString(secondaryPhone);
    body["telegram_id"] = fromQString(telegramId);
    co_return co_await ApiRequest::send(m_baseUrl,
                                        withSuccessLine(authorised("/complete_profile", "Failed to provide txt: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherFormsRequests::addWallet(qint64 cardNumber, QString cardOwnerName,
                                                               QString token, QString cryptoWallet)
{
    // The body is built straight into the call, and no console line is written first.
    co_return co_await ApiRequest::send(m_baseUrl,
                                        withSuccessLine(authorised("/add_wallet", "Failed to provide txt: ")),
                                        std::move(token), walletBody(cardNumber, cardOwnerName, cryptoWallet));
}

QCoro::Task<Json> PublisherFormsRequests::editWallet(qint64 cardNumber, QString cardOwnerName,
                                                                QString token, QString cryptoWallet, qint64 walletId)
{
    Json body = walletBody(cardNumber, cardOwnerName, cryptoWallet);
    // The wallet to change is named by wallet_id as decimal text. It is added after walletBody, so
    // the rest of the body matches addWallet exactly.
    body["wallet_id"] = std::to_string(walletId);
    co_return co_await ApiRequest::send(m_baseUrl,
                                        withSuccessLine(authorised("/edit_wallet", "Failed to provide txt: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherFormsRequests::totalEarning(qint64 appId, QString token)
{
    Console::line(QString::number(appId));
    Json body = Json::object();
    // Unlike every other body here, app_id goes as a JSON number, not as text.
    body["app_id"] = appId;
    // Only this request passes withSuccessLine a second text.
    co_return co_await ApiRequest::send(
        m_baseUrl, withSuccessLine(authorised("/get_total_earning", "Failed to provide txt: "), "total earngins:  "),
        std::move(token), std::move(body));
}
