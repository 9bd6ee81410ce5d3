#include "api/StatisticsRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"

QCoro::Task<Json> StatisticsRequests::getListAdmobData(qint64 appId, QString token)
{
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        // The failure prefixes are the console texts as they are, even where one names another operation.
                                        EndpointDefs::authorised("/get_app_statistics", "Failed to signup: "),
                                        std::move(token), std::move(body));
}
