/*
 * Builds the JSON bodies of the publisher's ad-unit requests and awaits ApiRequest::send with an
 * authorised endpoint on the base URL stored at construction.
 */
#include "api/AdUnitRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/Console.h"
#include "common/JsonText.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;

AdUnitRequests::AdUnitRequests(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<Json> AdUnitRequests::createAdUnit(QString name, QString type, qint64 appId, QString token)
{
    // The failure prefixes are the console texts as they are, even where one names another operation.
    Endpoint e = withSuccessLine(authorised("/create_adunit", "Failed to delete AdUnit: "));
    // On a refused status the console also gets a "Response status" line and the redacted body.
    e.failureStatusLines = true;
    Json body = Json::object();
    // The app id travels as a decimal string, so 42 becomes "42", while deleteAdunit sends its id
    // as a JSON number.
    body["app_id"] = std::to_string(appId);
    body["type"] = JsonText::fromQString(type);
    body["name"] = JsonText::fromQString(name);
    co_return co_await ApiRequest::send(m_baseUrl, e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdUnitRequests::deleteAdunit(qint64 adUnitId, QString token)
{
    Console::line(QString::number(adUnitId));
    Json body = Json::object();
    body["adunit_id"] = adUnitId;
    co_return co_await ApiRequest::send(m_baseUrl, withSuccessLine(authorised("/delete_adunit", "Failed to add App: ")),
                                        std::move(token), std::move(body));
}
