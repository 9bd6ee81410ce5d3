/*
 * Three helpers for the journeys: an HTTP client that talks to the demo backend as another party,
 * a reader for the text a widget tree shows, and a collector of the bearer tokens the client's API
 * requests carried. Every BackendClient call goes through post. SentTokens records only from its
 * construction on, so it must exist before the requests it should catch.
 */
#include "JourneySupport.h"

#include <httplib.h>
#include "viewkit/ElidedValue.h"

BackendClient::BackendClient(int port) : m_http(std::make_unique<httplib::Client>("127.0.0.1", port))
{
    m_http->set_connection_timeout(5);
    m_http->set_read_timeout(30);
}

BackendClient::~BackendClient() = default;

Json BackendClient::post(const std::string &path, const Json &body, const std::string &token)
{
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("Authorization", "Bearer " + token);
    auto res = m_http->Post(path.c_str(), headers, body.dump(), "application/json");
    // No response at all gives an empty Json rather than an error.
    return res ? Json::parse(res->body, nullptr, false) : Json();
}

std::string BackendClient::login(const std::string &user, const std::string &pass)
{
    const Json answer = post("/login", {{"username", user}, {"password", pass}});
    // A refused login, or any reply without code 200, yields an empty token, which callers test
    // with empty().
    return answer.value("code", 0) == 200 ? answer["msg"]["token"].get<std::string>() : std::string();
}

Json BackendClient::apps(const std::string &token)
{
    // Only the first page of 30 apps is read, so appNamed cannot find an app beyond it.
    return post("/get_user_apps", {{"count", "30"}, {"page", "1"}}, token)["msg"]["data"];
}

Json BackendClient::appNamed(const std::string &token, const std::string &name)
{
    for (const Json &app : apps(token))
        if (app.value("name", std::string()) == name)
            return app;
    return Json();
}

QString shownText(const QWidget *root)
{
    QStringList texts;
    if (!root)
        return {};
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        // Labels count only when their text is not empty; marked-up runs and elided values are
        // taken as they are.
        if (const auto *markup = qobject_cast<const MarkupLabel *>(w))
            texts << markup->text();
        else if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->text().isEmpty())
            texts << label->text();
        else if (const auto *value = qobject_cast<const ElidedValue *>(w))
            texts << value->value();
    }
    return texts.join(QStringLiteral(" | "));
}

SentTokens::SentTokens()
{
    // m_guard is the connection's context: destroying SentTokens ends the connection, so the
    // lambda never runs on a destroyed object.
    QObject::connect(ApiNetworkAccess::instance().manager(), &QNetworkAccessManager::finished, &m_guard,
                     [this](QNetworkReply *reply) {
                         QByteArray value = reply->request().rawHeader("Authorization");
                         if (value.startsWith("Bearer "))
                             value = value.mid(7);
                         if (!value.isEmpty())
                             m_tokens.insert(value);
                     });
}

canary::Secrets SentTokens::secrets() const
{
    canary::Secrets out;
    for (const QByteArray &token : m_tokens)
        out.append({QStringLiteral("bearer token"), token});
    return out;
}
