#include "api/AdminApplicationPageRequest.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"

QCoro::Task<Json> AdminApplicationPageRequest::getList(qint64 page, QString token)
{
    Json body = Json::object();
    body["count"] = std::to_string(pageSize);
    body["page"] = std::to_string(page);
    co_return co_await ApiRequest::send(
        ApiRequest::currentBaseUrl(),
        // The failure prefixes are the console texts as they are, even where one names another operation.
        EndpointDefs::withSuccessLine(EndpointDefs::authorised("/get_all_apps", "Failed to signup: "),
                                      "response body is "),
        std::move(token), std::move(body));
}
