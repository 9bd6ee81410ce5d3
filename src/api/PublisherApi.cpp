/*
 * Wraps the publisher endpoints for applications, ads.txt, earnings, statistics and ad units. Each
 * method builds a JSON body and hands it, with the token, to ApiRequest::send at baseUrl(). An
 * instance built with an explicit base URL targets it; otherwise the current base URL is looked up
 * on every call. Several methods print their arguments on the console first.
 */
#include "api/PublisherApi.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "common/Console.h"
#include "common/JsonText.h"

// The failure prefixes are the console texts as they are, even where one names another operation.
using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;
using JsonText::fromQString;

PublisherApi::PublisherApi(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QString PublisherApi::baseUrl() const
{
    // Without a stored URL, ApiRequest::currentBaseUrl() is asked on each call rather than once.
    return m_baseUrl ? *m_baseUrl : ApiRequest::currentBaseUrl();
}

QCoro::Task<Json> PublisherApi::applicationPage(qint64 page, QString token)
{
    Json body = Json::object();
    // Both numbers go out as decimal strings; page 2 is sent as "page":"2".
    body["count"] = std::to_string(pageSize);
    body["page"] = std::to_string(page);
    // No success line is printed for this endpoint, unlike adding or editing.
    co_return co_await ApiRequest::send(baseUrl(), authorised("/get_user_apps", "Failed to fetch data: "),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::addApplication(QString description, QString name, QString url, QString platform,
                                               QString token)
{
    Json body = Json::object();
    body["name"] = fromQString(name);
    body["description"] = fromQString(description);
    body["url"] = fromQString(url);
    body["platform"] = fromQString(platform);
    const Endpoint e = withSuccessLine(authorised("/add_app", "Failed to add App: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::editApplication(QString description, qint64 appId, QString name, QString url,
                                                QString platform, QString token)
{
    Console::line(QStringLiteral("edit app"));
    Json body = Json::object();
    // The id is a decimal string here, as in provideAdsTxt and appStatistics, while totalEarning
    // and deleteAdUnit send numbers.
    body["app_id"] = std::to_string(appId);
    body["name"] = fromQString(name);
    body["description"] = fromQString(description);
    body["url"] = fromQString(url);
    body["platform"] = fromQString(platform);
    const Endpoint e = withSuccessLine(authorised("/edit_app", "Failed to add App: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::provideAdsTxt(qint64 appId, QString token, QString txtUrl)
{
    // Prints the ads.txt address and a marker before sending.
    Console::line(txtUrl);
    Console::line(QStringLiteral("provide txt"));
    Json body = Json::object();
    body["txt_url"] = fromQString(txtUrl);
    body["app_id"] = std::to_string(appId);
    const Endpoint e = withSuccessLine(authorised("/provide_txt", "Failed to provide txt: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::totalEarning(qint64 appId, QString token)
{
    Console::line(QString::number(appId));
    Json body = Json::object();
    // A JSON number here, unlike appStatistics, which sends the same id as a string.
    body["app_id"] = appId;
    co_return co_await ApiRequest::send(
        baseUrl(), withSuccessLine(authorised("/get_total_earning", "Failed to provide txt: "), "total earngins:  "),
        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::appStatistics(qint64 appId, QString token)
{
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    // Statistics print no success line.
    co_return co_await ApiRequest::send(baseUrl(), authorised("/get_app_statistics", "Failed to signup: "),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::createAdUnit(QString name, QString type, qint64 appId, QString token)
{
    Endpoint e = withSuccessLine(authorised("/create_adunit", "Failed to delete AdUnit: "));
    // Only this method here sets failureStatusLines; the others keep the value authorised()
    // leaves.
    e.failureStatusLines = true;
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    body["type"] = fromQString(type);
    body["name"] = fromQString(name);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> PublisherApi::deleteAdUnit(qint64 adUnitId, QString token)
{
    Console::line(QString::number(adUnitId));
    Json body = Json::object();
    // The body key is adunit_id, sent as a JSON number.
    body["adunit_id"] = adUnitId;
    const Endpoint e = withSuccessLine(authorised("/delete_adunit", "Failed to add App: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}
