/*
 * Calls the backend's version and panel endpoints: each method sends an authorised request to the
 * current base URL through ApiRequest::send, with a success line. Most success lines carry the
 * "response body is " prefix. addPanel first reads the settings and builds an OAuth client
 * description from them, and it fails before any network call when a required setting is missing.
 */
#include "api/PanelRequests.h"

#include <nlohmann/json.hpp>

#include "api/EndpointDefs.h"
#include "api/RequestFailure.h"
#include "common/Console.h"
#include "common/JsonText.h"
#include "settings/Settings.h"

using EndpointDefs::authorised;
using EndpointDefs::withSuccessLine;

namespace {
// Success-line prefix for every endpoint here except /add_panel.
constexpr const char *responseBodyIs = "response body is ";

// Builds a body with the id as a JSON number, used by updateReport and updatePanel; panelId 7
// gives {"panel_id":7}.
Json panelIdBody(qint64 panelId)
{
    Json body = Json::object();
    body["panel_id"] = panelId;
    return body;
}
} // namespace

QCoro::Task<Json> PanelRequests::getVersion(QString token)
{
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        // The failure prefixes are the console texts as they are, even where one names another operation.
                                        withSuccessLine(authorised("/get_version", "Failed : "), responseBodyIs),
                                        std::move(token), std::nullopt);
}

QCoro::Task<Json> PanelRequests::getPanel(QString token)
{
    // The panels carry their OAuth tokens: the printed body has them masked.
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/get_panels", "Failed to signup: "), responseBodyIs),
                                        std::move(token), std::nullopt);
}

QCoro::Task<Json> PanelRequests::addPanel(QString name, QString token)
{
    const Settings &settings = Settings::current();
    const OAuthClientConfig &oauth = settings.oauth;
    // isComplete decides the OAuth part; publisher_account_id and web_app_origin are only checked
    // for emptiness.
    if (!oauth.isComplete() || settings.publisherAccountId.isEmpty() || settings.webAppOrigin.isEmpty()) {
        const QString why = QStringLiteral(
            "The panel request was not sent: the settings lack a complete OAuth client configuration "
            "([oauth] client_id, project_id, auth_uri, token_uri, auth_provider_x509_cert_url, "
            "client_secret), publisher_account_id or web_app_origin");
        Console::line(why);
        // The same text is printed and carried by the thrown RequestFailure of kind NotSent.
        throw RequestFailure::wrapped(RequestFailure::Kind::NotSent, why);
    }
    // Read once and used three times, as the request target, inside the redirect URI and as a
    // JavaScript origin, so all three agree.
    const QString baseUrl = ApiRequest::currentBaseUrl();
    Json secret = Json::object();
    secret["client_id"] = JsonText::fromQString(oauth.clientId);
    secret["project_id"] = JsonText::fromQString(oauth.projectId);
    secret["auth_uri"] = JsonText::fromQString(oauth.authUri);
    secret["token_uri"] = JsonText::fromQString(oauth.tokenUri);
    secret["auth_provider_x509_cert_url"] = JsonText::fromQString(oauth.authProviderX509CertUrl);
    secret["client_secret"] = JsonText::fromQString(oauth.clientSecret);
    // A base URL B gives the single redirect URI B/oauth_callback.
    secret["redirect_uris"] = Json::array({JsonText::fromQString(baseUrl + QStringLiteral("/oauth_callback"))});
    // The web app origin comes first, then the backend's own base URL.
    secret["javascript_origins"] =
        Json::array({JsonText::fromQString(settings.webAppOrigin), JsonText::fromQString(baseUrl)});
    Json body = Json::object();
    body["name"] = JsonText::fromQString(name);
    body["admob_id"] = JsonText::fromQString(settings.publisherAccountId);
    // The client secret travels in this body; the /add_panel success line uses the default empty
    // prefix.
    body["secret"] = std::move(secret);
    co_return co_await ApiRequest::send(baseUrl, withSuccessLine(authorised("/add_panel", "Failed to verify OTP: ")),
                                        std::move(token), std::move(body));
}

QCoro::Task<Json> PanelRequests::updateReport(qint64 panelId, QString token)
{
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/update_report", "Failed : "), responseBodyIs),
                                        std::move(token), panelIdBody(panelId));
}

QCoro::Task<Json> PanelRequests::updatePanel(qint64 panelId, QString token)
{
    // The panel id is posted to /get_admob_auth_url, and the method returns that endpoint's reply.
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/get_admob_auth_url", "Failed : "), responseBodyIs),
                                        std::move(token), panelIdBody(panelId));
}

QCoro::Task<Json> PanelRequests::addVersion(QString token, QString version)
{
    Json body = Json::object();
    // The version text is sent as given; no format is checked here.
    body["version"] = JsonText::fromQString(version);
    co_return co_await ApiRequest::send(ApiRequest::currentBaseUrl(),
                                        withSuccessLine(authorised("/set_version", "Failed : "), responseBodyIs),
                                        std::move(token), std::move(body));
}
