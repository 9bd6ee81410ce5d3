#include "api/UserRecordRequests.h"

#include <nlohmann/json.hpp>

#include "api/ApiRequest.h"

UserRecordRequests::UserRecordRequests(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<Json> UserRecordRequests::getUserData(QString token)
{
    Endpoint e;
    e.path = QStringLiteral("/get_user");
    e.contentType = false;
    e.acceptsCreated = false;
    e.userDataFamily = true;
    // The success body holds the user record with its password: never printed.
    e.failureBodyLine = true;
    co_return co_await ApiRequest::send(m_baseUrl, e, std::move(token), std::nullopt);
}
