/*
 * Wraps each administrator endpoint in a coroutine that builds a JSON body, picks an authorised
 * Endpoint with its console lines, and awaits ApiRequest::send. The base URL comes from baseUrl(),
 * which prefers the one given at construction and otherwise reads the current settings.
 * Application ids go out as decimal strings in most application requests but as JSON numbers for
 * ad units, panels and screenshots.
 */
#include "api/AdminApi.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "api/RequestFailure.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "settings/Settings.h"

// The failure prefixes are the console texts as they are, even where one names another operation.
using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;
using JsonText::fromQString;

namespace {

// Passed to withSuccessLine by five requests: the application page, panels, report update, auth
// URL and version.
constexpr const char *responseBodyIs = "response body is ";

// Shared body of updateReport and panelAuthUrl: {"panel_id": n}, with the id as a JSON number.
Json panelIdBody(qint64 panelId)
{
    Json body = Json::object();
    body["panel_id"] = panelId;
    return body;
}

} // namespace

AdminApi::AdminApi(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

QString AdminApi::baseUrl() const
{
    // An empty optional means no base URL was given, so the settings are read at each call; a
    // given one, even an empty string, is used as it is.
    return m_baseUrl ? *m_baseUrl : ApiRequest::currentBaseUrl();
}

QCoro::Task<Json> AdminApi::applicationPage(qint64 page, QString token)
{
    Json body = Json::object();
    // With pageSize 30 and page 2 the body is {"count": "30", "page": "2"}: both numbers go as
    // strings.
    body["count"] = std::to_string(pageSize);
    body["page"] = std::to_string(page);
    const Endpoint e = withSuccessLine(authorised("/get_all_apps", "Failed to signup: "), responseBodyIs);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::changeApplicationStatus(qint64 appId, QString rejectionReason, QString status,
                                                    QString token)
{
    // The new status is logged before the request is sent, so it shows even when sending fails.
    Console::line(QStringLiteral("app status : ") + status);
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    body["status"] = fromQString(status);
    body["rejection_reason"] = fromQString(rejectionReason);
    const Endpoint e = withSuccessLine(authorised("/change_app_status", "Failed to signup: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::setThumbnail(qint64 appId, QString thumbnail, QString token)
{
    Json body = Json::object();
    body["thumbnail"] = fromQString(thumbnail);
    body["app_id"] = std::to_string(appId);
    const Endpoint e = withSuccessLine(authorised("/set_app_thumbnail", "Failed to signup: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::setScreenshots(qint64 appId, QStringList screenshots, QString token)
{
    Endpoint e = withSuccessLine(authorised("/set_app_screenshots", "Failed to set screenshots: "));
    // Printed when any response arrives, accepted or refused, before the status is checked.
    e.arrivalLine = QStringLiteral("screen Shot");
    Json list = Json::array();
    // The addresses keep their order; an empty list sends an empty array.
    for (const QString &address : screenshots)
        list.push_back(fromQString(address));
    Json body = Json::object();
    body["screenshots"] = std::move(list);
    // Unlike the other application requests in this class, app_id is a JSON number here.
    body["app_id"] = appId;
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::setAdsTxtContent(qint64 appId, QString txtContent, QString token)
{
    // The whole text content is echoed to the console as it is, before sending.
    Console::line(txtContent);
    Json body = Json::object();
    body["txt_content"] = fromQString(txtContent);
    body["app_id"] = std::to_string(appId);
    const Endpoint e = withSuccessLine(authorised("/set_txt_content", "Failed to signup: "));
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::setAdmobId(qint64 admobNumber, qint64 appId, QString token)
{
    Console::line(QStringLiteral("set admob id  ") + QString::number(admobNumber));
    Json body = Json::object();
    body["app_id"] = std::to_string(appId);
    // Both numbers go as decimal strings, so 123 becomes "123".
    body["admob_id"] = std::to_string(admobNumber);
    // The only request in this class built without withSuccessLine.
    const Endpoint e = authorised("/set_admob_id", "Failed to signup: ");
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::setAdUnitToken(qint64 adUnitId, QString adUnitToken, QString token)
{
    Endpoint e = withSuccessLine(authorised("/set_adunit_token", "Failed to delete AdUnit: "));
    e.failureStatusLines = true;
    Json body = Json::object();
    body["adunit_id"] = adUnitId;
    body["token"] = fromQString(adUnitToken);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::hardDeleteAdUnit(qint64 adUnitId, QString token)
{
    // The id is logged before the request, so it appears even if sending fails.
    Console::line(QString::number(adUnitId));
    Endpoint e = withSuccessLine(authorised("/hard_delete_adunit", "Failed to delete AdUnit: "));
    e.failureStatusLines = true;
    Json body = Json::object();
    body["adunit_id"] = adUnitId;
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::getPanels(QString token)
{
    // The panels carry their OAuth tokens: the printed body has them masked.
    const Endpoint e = withSuccessLine(authorised("/get_panels", "Failed to signup: "), responseBodyIs);
    // With no body, send sets the bare application/json content type and posts nothing.
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::nullopt);
}

QCoro::Task<Json> AdminApi::addPanel(QString name, QString token)
{
    const Settings &settings = Settings::current();
    const OAuthClientConfig &oauth = settings.oauth;
    // Every setting the body needs is checked first; if any is missing, the reason is logged and a
    // NotSent failure is thrown before any request is made.
    if (!oauth.isComplete() || settings.publisherAccountId.isEmpty() || settings.webAppOrigin.isEmpty()) {
        const QString why = QStringLiteral(
            "The panel request was not sent: the settings lack a complete OAuth client configuration "
            "([oauth] client_id, project_id, auth_uri, token_uri, auth_provider_x509_cert_url, "
            "client_secret), publisher_account_id or web_app_origin");
        Console::line(why);
        throw RequestFailure::wrapped(RequestFailure::Kind::NotSent, why);
    }
    // The base is read once, so the redirect URI, the JavaScript origins and the request itself
    // all use the same one; a base B gives the redirect URI B/oauth_callback.
    const QString base = baseUrl();
    Json secret = Json::object();
    secret["client_id"] = fromQString(oauth.clientId);
    secret["project_id"] = fromQString(oauth.projectId);
    secret["auth_uri"] = fromQString(oauth.authUri);
    secret["token_uri"] = fromQString(oauth.tokenUri);
    secret["auth_provider_x509_cert_url"] = fromQString(oauth.authProviderX509CertUrl);
    secret["client_secret"] = fromQString(oauth.clientSecret);
    secret["redirect_uris"] = Json::array({fromQString(base + QStringLiteral("/oauth_callback"))});
    // The origins are the configured web app origin and then the API base.
    secret["javascript_origins"] = Json::array({fromQString(settings.webAppOrigin), fromQString(base)});
    Json body = Json::object();
    body["name"] = fromQString(name);
    // The panel's admob_id is the publisher account id from the settings, sent as text.
    body["admob_id"] = fromQString(settings.publisherAccountId);
    body["secret"] = std::move(secret);
    co_return co_await ApiRequest::send(base, withSuccessLine(authorised("/add_panel", "Failed to verify OTP: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> AdminApi::updateReport(qint64 panelId, QString token)
{
    const Endpoint e = withSuccessLine(authorised("/update_report", "Failed : "), responseBodyIs);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), panelIdBody(panelId));
}

QCoro::Task<Json> AdminApi::panelAuthUrl(qint64 panelId, QString token)
{
    const Endpoint e = withSuccessLine(authorised("/get_admob_auth_url", "Failed : "), responseBodyIs);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), panelIdBody(panelId));
}

// Note the parameter order: the token comes before the version.
QCoro::Task<Json> AdminApi::setVersion(QString token, QString version)
{
    Json body = Json::object();
    body["version"] = fromQString(version);
    const Endpoint e = withSuccessLine(authorised("/set_version", "Failed : "), responseBodyIs);
    co_return co_await ApiRequest::send(baseUrl(), e, std::move(token), std::move(body));
}
