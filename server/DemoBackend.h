#pragma once
// The backend's rules behind the HTTP layer: routes each endpoint to its handler, checks the
// bearer token and the admin right, and serialises database access.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Crypto.h"
#include "Database.h"
#include "RecentLogins.h"
#include "DemoServer.h"
#include "Reply.h"

class RequestBody;

struct Caller
{
    std::int64_t id = 0;
    std::string username;
    bool isAdmin = false;
};

class DemoBackend
{
public:
    enum class Access { Public, User, Admin };
    // Handlers of Locked routes run under the database lock; SelfLocked ones take it
    // themselves so that slow password hashing never holds it.
    enum class Locking { Locked, SelfLocked };
    using Handler = std::function<Reply(DemoBackend &, const Caller &, const RequestBody &)>;

    static constexpr std::int64_t tokenLifetimeMs = 24LL * 3600 * 1000;
    static constexpr std::int64_t codeLifetimeMs = 10LL * 60 * 1000;
    static constexpr int maxCodeTries = 5;

    DemoBackend(const DemoServerOptions &options, const std::string &databasePath);

    // One POST: endpoint name without the slash, the Authorization header, the decoded body.
    Reply handle(const std::string &endpoint, const std::string &authorization, const Json &body);
    bool hasEndpoint(const std::string &endpoint) const { return m_routes.count(endpoint) != 0; }

    // Accounts and demo data created at start; logs the credentials it creates.
    void prepareAccounts();
    void setBaseUrl(const std::string &baseUrl);
    const std::string &baseUrl() const { return m_baseUrl; }

    DemoCredentials adminCredentials() const;
    DemoCredentials publisherCredentials() const;
    std::optional<int> lastCode(const std::string &user) const;

    // For handlers.
    Database &db() { return m_db; }
    std::unique_lock<std::mutex> lock() { return std::unique_lock(m_mutex); }
    std::int64_t nowMs() const;
    std::int64_t nowSeconds() const { return nowMs() / 1000; }
    const DemoServerOptions &options() const { return m_options; }
    Crypto::Cost cost() const;
    void log(const std::string &line) const;

    // Issues a one-time code and "delivers" it as a console line.
    void issueCode(std::int64_t userId, const std::string &username, const char *purpose);
    // Consumes a code: throws EndpointError when it is missing, expired, wrong or used up.
    void checkCode(std::int64_t userId, const char *purpose, std::int64_t given);
    // A bearer token for the user (stored only as its hash). Call under the lock.
    std::string createSession(std::int64_t userId);
    // Hash of a fixed password, checked when a login names no user, so that both cases cost the same.
    const std::string &decoyHash() const { return m_decoyHash; }
    // Passwords verified a moment ago (see RecentLogins); has its own lock.
    RecentLogins &recentLogins() { return m_recentLogins; }
    // A stored image value: an address of our own images folder becomes its file name.
    std::string imageName(const std::string &value) const;

    // Gives approved ad-network data to applications whose approval delay has passed.
    void applyDueApprovals();

    void route(const char *endpoint, Access access, Locking locking, Handler handler);

private:
    struct Route
    {
        Access access;
        Locking locking;
        Handler handler;
    };
    std::optional<Caller> authenticate(const std::string &authorization);
    void createSchema();
    std::int64_t upsertAccount(const std::string &user, const std::string &password, bool admin);

    DemoServerOptions m_options;
    Database m_db;
    std::mutex m_mutex;
    std::map<std::string, Route> m_routes;
    std::string m_baseUrl;
    std::string m_decoyHash;
    RecentLogins m_recentLogins;
    DemoCredentials m_admin;
    DemoCredentials m_publisher;
    mutable std::mutex m_codesMutex;
    std::map<std::string, int> m_lastCodes;
};
