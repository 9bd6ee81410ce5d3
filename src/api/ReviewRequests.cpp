/*
 * Sends the review requests, each reading the base URL from ApiRequest::currentBaseUrl() at call
 * time instead of keeping one. Ids go into the body as decimal text. Each method writes a console
 * line before sending, and setAdmobId alone sends its endpoint without the withSuccessLine
 * wrapping.
 */
#include "api/ReviewRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/Console.h"
#include "common/JsonText.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;

QCoro::Task<Json> ReviewRequests::changeAppStatusHttps(qint64 appId, QString rejectionReason,
                                                                  QString status, QString token)
{
    Console::line(QStringLiteral("app status : ") + status);
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    body["status"] = JsonText::fromQString(status);
    // The rejection reason is sent even when empty, so the body always holds all three fields.
    body["rejection_reason"] = JsonText::fromQString(rejectionReason);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        // The failure prefixes are the console texts as they are, even where one names another operation.
                                        withSuccessLine(authorised("/change_app_status", "Failed to signup: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> ReviewRequests::setPubTxtId(qint64 appId, QString txtContent, QString token)
{
    // The text content is echoed to the console as given before the request is sent.
    Console::line(txtContent);
    Json body = Json::object();
    body["txt_content"] = JsonText::fromQString(txtContent);
    body["app_id"] = std::to_string(appId);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/set_txt_content", "Failed to signup: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> ReviewRequests::setAdmobId(qint64 admobNumber, qint64 appId, QString token)
{
    Console::line(QStringLiteral("set admob id  ") + QString::number(admobNumber));
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    // Both numbers go as decimal text, so 42 is sent as "42".
    body["admob_id"] = std::to_string(admobNumber);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(), authorised("/set_admob_id", "Failed to signup: "),
                                        std::move(token), std::move(body));
}
