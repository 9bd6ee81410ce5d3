/*
 * Sends an application's image file names to the backend: each method builds a JSON body around
 * the application id and passes it, with the token, to ApiRequest::send at the current base URL,
 * with a success line.
 */
#include "api/ApplicationImagesRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/JsonText.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;

QCoro::Task<Json> ApplicationImagesRequests::setScreenShots(qint64 appId, QStringList screenshots, QString token)
{
    // The failure prefixes are the console texts as they are, even where one names another operation.
    Endpoint e = withSuccessLine(authorised("/set_app_screenshots", "Failed to set screenshots: "));
    // arrivalLine is set for the screenshots request only; the thumbnail request does not touch
    // it.
    e.arrivalLine = QStringLiteral("screen Shot");
    Json list = Json::array();
    for (const QString &address : screenshots)
        list.push_back(JsonText::fromQString(address));
    Json body = Json::object();
    body["screenshots"] = std::move(list);
    body["app_id"] = appId;
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> ApplicationImagesRequests::setThumbNail(qint64 appId, QString thumbnail, QString token)
{
    Json body = Json::object();
    body["thumbnail"] = JsonText::fromQString(thumbnail);
    // The id goes out as a decimal string here, while setScreenShots sends it as a JSON number.
    body["app_id"] = std::to_string(appId);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/set_app_thumbnail", "Failed to signup: ")),
                                        std::move(token), std::move(body));
}
