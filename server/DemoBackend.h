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
#include "SlotGate.h"
#include "Throttle.h"

class RequestBody;

struct Caller
{
    std::int64_t id = 0;
    std::string username;
    bool isAdmin = false;
    std::string address; // the peer's IP address, empty when not known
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
    // The newest sessions a user keeps; a login beyond them ends the oldest. The client logs in
    // before every request, so this is several busy clients' worth.
    static constexpr int maxSessionsPerUser = 50;
    static constexpr std::int64_t codeLifetimeMs = 10LL * 60 * 1000;
    // A new code for the same account and purpose no sooner than this after the last one.
    static constexpr std::int64_t codeResendMs = 60LL * 1000;

    DemoBackend(const DemoServerOptions &options, const std::string &databasePath);

    // One POST: endpoint name without the slash, the Authorization header, the decoded body.
    // address: the peer's IP address, for the login throttle.
    Reply handle(const std::string &endpoint, const std::string &authorization, const Json &body,
                 const std::string &address = {});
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

    // Issues a one-time code and "delivers" it as a console line, once per code. Returns false
    // (and keeps the current code) when the last code of this purpose went out moments ago.
    bool issueCode(std::int64_t userId, const std::string &username, const char *purpose);
    // Consumes a code: throws EndpointError when it is missing, expired or wrong, or when the
    // account's wrong guesses for this purpose have shut it out for a while.
    void checkCode(std::int64_t userId, const char *purpose, std::int64_t given);
    // Failed logins per account and per address.
    Throttle &accountLogins() { return m_accountLogins; }
    Throttle &addressLogins() { return m_addressLogins; }
    // Password hashing holds one of a few slots: each hash takes tens of MiB, so a crowd of logins
    // waits its turn rather than taking the memory all at once.
    SlotGate &hashing() { return m_hashing; }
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
    // How many days of statistics an application's report covers.
    int statisticsDays() const { return m_statisticsDays; }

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
    Throttle m_codeGuesses;
    Throttle m_accountLogins;
    Throttle m_addressLogins;
    SlotGate m_hashing;
    mutable std::mutex m_codesMutex;
    std::map<std::string, int> m_lastCodes;
    int m_statisticsDays;
};
