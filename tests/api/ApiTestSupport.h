#pragma once
// Runs request functions to completion inside a test and keeps the settings pointed at a
// fake backend for the test's duration.
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <optional>

#include "api/RequestFailure.h"
#include "common/Json.h"
#include "net/ApiNetworkAccess.h"
#include "settings/Settings.h"

struct RequestOutcome
{
    std::optional<Json> value;
    std::optional<RequestFailure> failure;
    QString otherError; // anything else that escaped: always a test failure
};

namespace detail {
inline QCoro::Task<> captureOutcome(QCoro::Task<Json> task, RequestOutcome &out, QEventLoop &loop, bool &done)
{
    try {
        out.value = co_await std::move(task);
    } catch (const RequestFailure &failure) {
        out.failure = failure;
    } catch (const std::exception &e) {
        out.otherError = QString::fromUtf8(e.what());
    }
    done = true;
    loop.quit();
}
} // namespace detail

// Runs a request function to its end in a nested event loop (QCoro::waitFor does not pass
// exceptions on). Gives up after a generous bound so that a hang fails the test instead.
inline RequestOutcome runRequest(QCoro::Task<Json> task, int boundMs = 30000)
{
    RequestOutcome out;
    QEventLoop loop;
    bool done = false;
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    detail::captureOutcome(std::move(task), out, loop, done);
    if (!done)
        loop.exec();
    if (!done)
        out.otherError = QStringLiteral("the request did not end");
    return out;
}

// Settings for one test: the given base URL and a complete, obviously fake, OAuth configuration.
class ScopedTestSettings
{
public:
    explicit ScopedTestSettings(const QString &baseUrl) : m_previous(Settings::current())
    {
        Settings s = Settings::defaults();
        s.baseUrl = baseUrl;
        s.publisherAccountId = QStringLiteral("accounts/pub-0000000000000001");
        s.webAppOrigin = QStringLiteral("http://127.0.0.1:9");
        s.oauth.clientId = QStringLiteral("test-client-id");
        s.oauth.projectId = QStringLiteral("test-project");
        s.oauth.authUri = QStringLiteral("http://127.0.0.1:9/o/oauth2/auth");
        s.oauth.tokenUri = QStringLiteral("http://127.0.0.1:9/token");
        s.oauth.authProviderX509CertUrl = QStringLiteral("http://127.0.0.1:9/oauth2/v1/certs");
        s.oauth.clientSecret = QStringLiteral("planted-client-secret");
        Settings::setCurrent(s);
    }
    ~ScopedTestSettings() { Settings::setCurrent(m_previous); }
    ScopedTestSettings(const ScopedTestSettings &) = delete;
    ScopedTestSettings &operator=(const ScopedTestSettings &) = delete;

private:
    Settings m_previous;
};

// Restores the network limits that a test shortened.
struct ScopedNetworkLimits
{
    ScopedNetworkLimits(int timeoutMs, qint64 maxBodyBytes)
    {
        ApiNetworkAccess::instance().setTransferTimeoutMs(timeoutMs);
        ApiNetworkAccess::instance().setMaxBodyBytes(maxBodyBytes);
    }
    ~ScopedNetworkLimits()
    {
        ApiNetworkAccess::instance().setTransferTimeoutMs(0);
        ApiNetworkAccess::instance().setMaxBodyBytes(0);
    }
};
