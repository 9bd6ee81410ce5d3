/*
 * Sends the administrator's ad-unit token and hard-delete requests through ApiRequest::send on the
 * stored base URL. On a refused status, both requests also print the status and the body.
 */
#include "api/AdminAdUnitRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/Console.h"
#include "common/JsonText.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;

AdminAdUnitRequests::AdminAdUnitRequests(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<Json> AdminAdUnitRequests::setAdUnitToken(qint64 adUnitId, QString adUnitToken, QString token)
{
    // The failure prefixes are the console texts as they are, even where one names another operation.
    Endpoint e = withSuccessLine(authorised("/set_adunit_token", "Failed to delete AdUnit: "));
    e.failureStatusLines = true;
    Json body = Json::object();
    // The ad unit id goes out as a JSON number and the new ad unit token as text.
    body["adunit_id"] = adUnitId;
    body["token"] = JsonText::fromQString(adUnitToken);
    co_return co_await ApiRequest::send(m_baseUrl, e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminAdUnitRequests::hardDeleteToken(qint64 adUnitId, QString token)
{
    // The id is written to the console before the request starts, so it shows even when sending
    // fails.
    Console::line(QString::number(adUnitId));
    Endpoint e = withSuccessLine(authorised("/hard_delete_adunit", "Failed to delete AdUnit: "));
    e.failureStatusLines = true;
    Json body = Json::object();
    body["adunit_id"] = adUnitId;
    co_return co_await ApiRequest::send(m_baseUrl, e, std::move(token), std::move(body));
}
