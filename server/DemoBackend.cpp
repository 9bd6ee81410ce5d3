/*
 * Backs the demo server: requests are dispatched by endpoint name to handlers that
 * AccountEndpoints, PublisherEndpoints and AdminEndpoints register in the constructor. handle()
 * takes the backend lock for locked routes, checks bearer tokens against hashed session rows,
 * applies app approvals that have fallen due, then runs the handler and turns an EndpointError
 * into a failure reply. One-time codes live in the codes table and are delivered through log(),
 * with wrong guesses metered by a Throttle per account and purpose. prepareAccounts() must run
 * once at start-up to create or refresh the admin and the seeded demo publisher. Time comes from
 * nowMs(), which a test clock in the options can replace.
 */
#include "DemoBackend.h"

#include "AccountEndpoints.h"
#include "AdminEndpoints.h"
#include "DemoSeeder.h"
#include "EndpointError.h"
#include "PublisherEndpoints.h"
#include "ReportGenerator.h"
#include "RequestBody.h"
#include "SampleImages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// Returns count random digits with the first forced to 1–9, so the number really has count digits;
// for example, "0421" becomes a string starting with 1–9 followed by "421".
std::string randomDigits(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += char('0' + Crypto::uniform(10));
    if (out[0] == '0')
        out[0] = char('1' + Crypto::uniform(9));
    return out;
}

// Wrong one-time codes of one account and purpose: four are free, the fifth shuts the account
// out for 15 minutes, and each wrong code after that doubles it, up to a day.
Throttle::Rules codeGuessRules()
{
    Throttle::Rules rules;
    rules.freeFailures = 4;
    rules.firstDelayMs = 15LL * 60 * 1000;
    rules.maxDelayMs = 24LL * 3600 * 1000;
    rules.forgetAfterMs = 24LL * 3600 * 1000;
    return rules;
}

// Failed logins: five per account and twenty per address (many users may share one) are free,
// then each failure shuts the key out for a second, doubling up to 15 minutes.
Throttle::Rules loginRules(int freeFailures)
{
    Throttle::Rules rules;
    rules.freeFailures = freeFailures;
    rules.firstDelayMs = 1000;
    rules.maxDelayMs = 15LL * 60 * 1000;
    rules.forgetAfterMs = 60LL * 60 * 1000;
    return rules;
}

// The hardware thread count clamped to 2–8. A count of 0, reported when it is unknown, becomes 2.
int hashingSlots()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
}

std::string inMinutes(std::int64_t ms)
{
    // Rounds up to whole minutes and gives at least one: 60 001 ms reads "2 minutes", and 0 ms
    // reads "1 minute".
    const std::int64_t minutes = std::max<std::int64_t>(1, (ms + 59'999) / 60'000);
    return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
}

// Accepts exactly 64 lower-case hex characters, the form createSession hands out from
// randomHex(32). Any other text is refused before it is hashed or queried.
bool isHexToken(const std::string &text)
{
    if (text.size() != 64)
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
} // namespace

// The login memory is widened to 64 bits before it is multiplied into milliseconds, so large
// second counts do not overflow int.
DemoBackend::DemoBackend(const DemoServerOptions &options, const std::string &databasePath)
    : m_options(options), m_db(databasePath), m_recentLogins(std::int64_t(options.loginMemorySeconds) * 1000),
      m_codeGuesses(codeGuessRules()), m_accountLogins(loginRules(5)), m_addressLogins(loginRules(20)),
      m_hashing(hashingSlots()), m_statisticsDays(ReportGenerator::days)
{
    // libsodium must be ready before the decoy hash below and before any handler hashes or draws
    // random numbers.
    Crypto::init();
    createSchema();
    // A hash of 16 random bytes that are then discarded, made at the configured cost; no password
    // is known to match it.
    m_decoyHash = Crypto::hashPassword(Crypto::randomHex(16), cost());
    AccountEndpoints::addRoutes(*this);
    PublisherEndpoints::addRoutes(*this);
    AdminEndpoints::addRoutes(*this);
}

void DemoBackend::createSchema()
{
    m_db.execute("PRAGMA journal_mode=WAL");
    m_db.execute("PRAGMA synchronous=NORMAL");
    m_db.execute("PRAGMA foreign_keys=ON");
    // IF NOT EXISTS and INSERT OR IGNORE make each start on an existing file harmless. NOCASE
    // makes user names and e-mails unique and matched without regard to ASCII case. The (user_id,
    // purpose) key allows one code per pair, which the upsert in issueCode relies on.
    m_db.execute(R"sql(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT NOT NULL UNIQUE COLLATE NOCASE,
  email TEXT UNIQUE COLLATE NOCASE,
  phone TEXT UNIQUE,
  password_hash TEXT NOT NULL,
  verified INTEGER NOT NULL DEFAULT 0,
  is_admin INTEGER NOT NULL DEFAULT 0,
  full_name TEXT NOT NULL DEFAULT '',
  secondary_phone TEXT NOT NULL DEFAULT '',
  telegram_id TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires_at);
CREATE INDEX IF NOT EXISTS sessions_user ON sessions(user_id, expires_at);
CREATE TABLE IF NOT EXISTS codes(
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL,
  code INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(user_id, purpose));
CREATE TABLE IF NOT EXISTS apps(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  url TEXT NOT NULL,
  platform TEXT NOT NULL,
  status TEXT NOT NULL,
  txt_url TEXT,
  txt_content TEXT NOT NULL DEFAULT '',
  rejection_reason TEXT,
  thumbnail TEXT NOT NULL DEFAULT '',
  screenshots TEXT,
  admob_id TEXT,
  admob_app_id TEXT,
  admob_platform TEXT,
  admob_state TEXT,
  approval_due INTEGER,
  store_slug TEXT,
  created_at INTEGER NOT NULL,
  last_status_change INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS apps_user ON apps(user_id);
CREATE INDEX IF NOT EXISTS apps_approval ON apps(approval_due);
CREATE TABLE IF NOT EXISTS adunits(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  app_id INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  token TEXT,
  is_deleted INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS adunits_app ON adunits(app_id);
CREATE TABLE IF NOT EXISTS wallets(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  card TEXT NOT NULL,
  wallet TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS panels(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  admob_id TEXT NOT NULL,
  settings TEXT NOT NULL,
  authorized INTEGER NOT NULL DEFAULT 0,
  auth_state TEXT,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
INSERT OR IGNORE INTO meta(key, value) VALUES('version', '0.0.1');
)sql");
    // Sixteen fresh digits are drawn on every start, but OR IGNORE keeps the first value stored,
    // so the publisher number stays the same for the life of the data file.
    auto publisher = m_db.prepare("INSERT OR IGNORE INTO meta(key, value) VALUES('network_publisher', ?)");
    publisher.bind(1, randomDigits(16)).run();
}

void DemoBackend::route(const char *endpoint, Access access, Locking locking, Handler handler)
{
    // Registering an endpoint a second time replaces the earlier route.
    m_routes[endpoint] = Route{access, locking, std::move(handler)};
}

std::int64_t DemoBackend::nowMs() const
{
    // A clock set in the options wins; otherwise wall-clock milliseconds since the epoch.
    if (m_options.now)
        return m_options.now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Crypto::Cost DemoBackend::cost() const
{
    // The cheap cost is chosen by an option, so test runs can hash quickly.
    return m_options.cheapPasswordHashing ? Crypto::Cost::cheap() : Crypto::Cost{};
}

void DemoBackend::log(const std::string &line) const
{
    // The log callback, when set, receives every line, including the codes and passwords that are
    // printed as their delivery.
    if (m_options.log) {
        m_options.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

void DemoBackend::setBaseUrl(const std::string &baseUrl)
{
    m_baseUrl = baseUrl;
}

Reply DemoBackend::handle(const std::string &endpoint, const std::string &authorization, const Json &body,
                          const std::string &address)
{
    const auto it = m_routes.find(endpoint);
    // An unknown endpoint gets a plain 404 reply before the body is looked at.
    if (it == m_routes.end())
        return Reply{404, 404, Json("unknown endpoint")};
    const Route &route = it->second;
    if (!body.is_object())
        return Reply::fail(400, "the request body must be a JSON object");
    const RequestBody reader(body);
    try {
        // Stays empty unless the route is Locked, in which case the whole handler runs under the
        // backend lock.
        std::unique_lock<std::mutex> guard;
        if (route.locking == Locking::Locked)
            guard = lock();
        Caller caller;
        if (route.access != Access::Public) {
            // Unlocked routes still take the lock, but only for this block: it guards the session
            // lookup and the approvals, and it is released before the handler runs.
            std::unique_lock<std::mutex> authGuard;
            if (!guard.owns_lock())
                authGuard = lock();
            const auto found = authenticate(authorization);
            if (!found)
                return Reply::fail(401, "not logged in or the session has expired");
            if (route.access == Access::Admin && !found->isAdmin)
                return Reply::fail(403, "administrators only");
            caller = *found;
            // Approvals fall due only when an authenticated request arrives, so any logged-in
            // handler already sees them applied.
            applyDueApprovals();
        }
        // Public routes get a default Caller that carries only the address.
        caller.address = address;
        return route.handler(*this, caller, reader);
    } catch (const EndpointError &e) {
        return Reply::fail(e.code(), e.what());
    }
}

std::optional<Caller> DemoBackend::authenticate(const std::string &authorization)
{
    static const std::string prefix = "Bearer ";
    // The prefix must match exactly, including its case and its single space.
    if (authorization.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string token = authorization.substr(prefix.size());
    if (!isHexToken(token))
        return std::nullopt;
    auto query = m_db.prepare("SELECT users.id, users.username, users.is_admin FROM sessions "
                              "JOIN users ON users.id = sessions.user_id "
                              "WHERE sessions.token_hash = ? AND sessions.expires_at > ?");
    // Only the SHA-256 of a token is stored, so the lookup hashes the presented token. Sessions
    // past expires_at never match, even before createSession deletes them.
    query.bind(1, Crypto::sha256Hex(token)).bind(2, nowMs());
    if (!query.step())
        return std::nullopt;
    return Caller{query.integer(0), query.text(1), query.integer(2) != 0};
}

std::string DemoBackend::createSession(std::int64_t userId)
{
    const std::int64_t now = nowMs();
    // Expired sessions of every user are removed whenever anyone logs in.
    m_db.prepare("DELETE FROM sessions WHERE expires_at <= ?").bind(1, now).run();
    // 32 random bytes give the 64 hex characters that isHexToken demands.
    const std::string token = Crypto::randomHex(32);
    m_db.prepare("INSERT INTO sessions(token_hash, user_id, expires_at) VALUES(?, ?, ?)")
        .bind(1, Crypto::sha256Hex(token))
        .bind(2, userId)
        .bind(3, now + tokenLifetimeMs)
        .run();
    // Oldest first out: a user's sessions stay a bounded number of rows however often they log in.
    m_db.prepare("DELETE FROM sessions WHERE user_id = ?1 AND token_hash NOT IN "
                 "(SELECT token_hash FROM sessions WHERE user_id = ?1 ORDER BY expires_at DESC, rowid DESC LIMIT ?2)")
        .bind(1, userId)
        .bind(2, maxSessionsPerUser)
        .run();
    // The raw token exists only in this return value; it cannot be recovered from the stored hash.
    return token;
}

bool DemoBackend::issueCode(std::int64_t userId, const std::string &username, const char *purpose)
{
    const std::int64_t now = nowMs();
    // A code was issued at expires_at minus codeLifetimeMs. For example, with a 60 s resend gap, a
    // code issued 30 s ago is still unexpired and newer than now minus 60 s, so the request
    // returns false and changes nothing.
    auto current = m_db.prepare("SELECT expires_at FROM codes WHERE user_id = ? AND purpose = ?");
    current.bind(1, userId).bind(2, purpose);
    // The code sent a moment ago stays the one to use: asking again neither floods the console
    // nor hands out codes faster than anyone could read them.
    if (current.step() && current.integer(0) > now && current.integer(0) - codeLifetimeMs > now - codeResendMs)
        return false;
    // Five digits, 10000 to 99999, so a real code is never the 0 that checkCode treats as used up.
    const int code = 10000 + int(Crypto::uniform(90000));
    // The upsert replaces any earlier code for this user and purpose, with a fresh expiry and
    // tries reset to 0.
    m_db.prepare("INSERT INTO codes(user_id, purpose, code, expires_at, tries) VALUES(?, ?, ?, ?, 0) "
                 "ON CONFLICT(user_id, purpose) DO UPDATE SET code = excluded.code, "
                 "expires_at = excluded.expires_at, tries = 0")
        .bind(1, userId)
        .bind(2, purpose)
        .bind(3, code)
        .bind(4, now + codeLifetimeMs)
        .run();
    {
        // lastCode reads this map under its own mutex alone, without the backend lock.
        std::lock_guard codes(m_codesMutex);
        m_lastCodes[username] = code;
    }
    // The demo has no mail or SMS: this line is the delivery.
    log("code for " + username + ": " + std::to_string(code));
    return true;
}

void DemoBackend::checkCode(std::int64_t userId, const char *purpose, std::int64_t given)
{
    // Wrong guesses count against the account and purpose, not against one code: a new code
    // does not buy new guesses.
    const std::string key = std::string(purpose) + ":" + std::to_string(userId);
    const std::int64_t now = nowMs();
    // The shut-out is checked before the code is read, so during a wait even the right code gets
    // 429.
    if (const std::int64_t wait = m_codeGuesses.waitMs(key, now); wait > 0)
        throw EndpointError(429, "too many wrong codes; try again in " + inMinutes(wait));
    auto remove = [&] { m_db.prepare("DELETE FROM codes WHERE user_id = ? AND purpose = ?").bind(1, userId).bind(2, purpose).run(); };
    auto query = m_db.prepare("SELECT code, expires_at FROM codes WHERE user_id = ? AND purpose = ?");
    query.bind(1, userId).bind(2, purpose);
    // A used-up code (0) is no code; no guess can be 0.
    const bool found = query.step() && query.integer(0) != 0;
    // An expired code is removed and reported as 410 without counting as a wrong guess.
    if (found && query.integer(1) <= now) {
        remove();
        throw EndpointError(410, "the code has expired; ask for a new one");
    }
    if (!found || given != query.integer(0)) {
        // The wrong guess is counted. When the throttle answers with a shut-out, the stored code
        // is zeroed so no later guess can match it.
        if (const std::int64_t shutOut = m_codeGuesses.failed(key, now); shutOut > 0) {
            // Used up, yet kept until it would have expired: the next code still waits its turn.
            m_db.prepare("UPDATE codes SET code = 0 WHERE user_id = ? AND purpose = ?").bind(1, userId).bind(2, purpose).run();
            throw EndpointError(429, "wrong code; too many wrong codes, try again in " + inMinutes(shutOut));
        }
        // Below the limit, a wrong guess only earns a 400, and the code stays valid.
        throw EndpointError(400, found ? "wrong code" : "wrong code, or no code was requested");
    }
    // A right code is used once: it is deleted, and the account's wrong-guess record for this
    // purpose is cleared.
    remove();
    m_codeGuesses.succeeded(key);
}

std::string DemoBackend::imageName(const std::string &value) const
{
    static const std::string folder = "/files/images/";
    std::string path;
    if (value.rfind(folder, 0) == 0) {
        path = value;
    } else {
        for (const std::string scheme : {"http://", "https://"}) {
            if (value.rfind(scheme, 0) != 0)
                continue;
            const auto slash = value.find('/', scheme.size());
            if (slash == std::string::npos)
                return value;
            const std::string authority = value.substr(scheme.size(), slash - scheme.size());
            const std::string port = ":" + std::to_string(m_options.port);
            // The server's own host part is whatever follows "//" in the URL set by setBaseUrl.
            const std::string own = m_baseUrl.substr(m_baseUrl.find("//") + 2);
            if (authority != own && authority != "127.0.0.1" + port && authority != "localhost" + port
                && authority != m_options.bindAddress + port)
                return value;
            path = value.substr(slash);
        }
    }
    if (path.rfind(folder, 0) != 0)
        return value;
    const std::string name = path.substr(folder.size());
    return SampleImages::isPlainName(name) ? name : value;
}

void DemoBackend::applyDueApprovals()
{
    // All due rows are collected before any update, so the UPDATEs do not change the apps table
    // while this SELECT is still stepping over it.
    auto due = m_db.prepare("SELECT id, platform, admob_id FROM apps "
                            "WHERE approval_due IS NOT NULL AND approval_due <= ?");
    due.bind(1, nowMs());
    struct Pending
    {
        std::int64_t id;
        std::string platform;
        std::optional<std::string> admobId;
    };
    std::vector<Pending> pending;
    while (due.step())
        pending.push_back({due.integer(0), due.text(1), due.optionalText(2)});
    if (pending.empty())
        return;
    auto publisher = m_db.prepare("SELECT value FROM meta WHERE key = 'network_publisher'");
    // Without a stored publisher number, a random one is drawn for this batch only.
    const std::string publisherDigits = publisher.step() ? publisher.text(0) : randomDigits(16);
    for (const auto &app : pending) {
        // The application number the admin set, when it fits the ten digits of an app id.
        std::string number = app.admobId && !app.admobId->empty() && app.admobId->size() <= 10
            ? std::string(10 - app.admobId->size(), '0') + *app.admobId
            : randomDigits(10);
        // approval_due is cleared, so this app is never picked up again.
        m_db.prepare("UPDATE apps SET admob_app_id = ?, admob_platform = ?, admob_state = 'APPROVED', "
                     "approval_due = NULL WHERE id = ?")
            .bind(1, "ca-app-pub-" + publisherDigits + "~" + number)
            .bind(2, app.platform)
            .bind(3, app.id)
            .run();
        log("application " + std::to_string(app.id) + " approved by the ad network");
    }
}

std::int64_t DemoBackend::upsertAccount(const std::string &user, const std::string &password, bool admin)
{
    // The hash is made first, at the configured cost, whether the user exists or not.
    const std::string hash = Crypto::hashPassword(password, cost());
    auto find = m_db.prepare("SELECT id FROM users WHERE username = ?");
    find.bind(1, user);
    if (find.step()) {
        const std::int64_t id = find.integer(0);
        // An existing user gets the new password and is marked verified. MAX only ever raises the
        // admin flag, so a user who is already an admin is never demoted here.
        m_db.prepare("UPDATE users SET password_hash = ?, verified = 1, is_admin = MAX(is_admin, ?) WHERE id = ?")
            .bind(1, hash)
            .bind(2, admin ? 1 : 0)
            .bind(3, id)
            .run();
        // Dropping every session makes tokens issued under the old password stop working.
        m_db.prepare("DELETE FROM sessions WHERE user_id = ?").bind(1, id).run();
        return id;
    }
    m_db.prepare("INSERT INTO users(username, password_hash, verified, is_admin, created_at) VALUES(?, ?, 1, ?, ?)")
        .bind(1, user)
        .bind(2, hash)
        .bind(3, admin ? 1 : 0)
        .bind(4, nowMs())
        .run();
    return m_db.lastInsertId();
}

void DemoBackend::prepareAccounts()
{
    // The whole set-up runs under the backend lock.
    auto guard = lock();
    // There are three cases: a configured admin is created or reset with the given password;
    // otherwise the first existing admin is kept, with its password unknown; otherwise an "admin"
    // account is made with a random password.
    if (!m_options.adminUser.empty()) {
        if (m_options.adminPassword.empty())
            throw std::runtime_error("the admin password must not be empty");
        if (!Crypto::isStrongPassword(m_options.adminPassword))
            log("warning: the client's login form refuses this admin password; it wants 8 or more characters with "
                "upper- and lower-case letters, a digit and a special character");
        upsertAccount(m_options.adminUser, m_options.adminPassword, true);
        m_admin = {m_options.adminUser, m_options.adminPassword};
    } else {
        auto anyAdmin = m_db.prepare("SELECT username FROM users WHERE is_admin = 1 ORDER BY id LIMIT 1");
        if (anyAdmin.step()) {
            m_admin = {anyAdmin.text(0), {}};
        } else {
            const std::string password = Crypto::randomPassword();
            upsertAccount("admin", password, true);
            m_admin = {"admin", password};
            // Printed once, standing in for a mail to the operator.
            log("admin user: admin password: " + password);
        }
    }
    if (m_options.seed) {
        // The seeded account is remembered by id: a user who signed up as "demo" is never taken over.
        auto seeded = m_db.prepare("SELECT value FROM meta WHERE key = 'demo_publisher'");
        const std::optional<std::string> seededId = seeded.step() ? std::optional(seeded.text(0)) : std::nullopt;
        auto owner = m_db.prepare("SELECT id FROM users WHERE username = ?");
        owner.bind(1, DemoSeeder::publisherName);
        const std::optional<std::int64_t> ownerId = owner.step() ? std::optional(owner.integer(0)) : std::nullopt;
        // Seeding goes ahead when the name is free, or when it belongs to the id recorded in meta.
        // In the second case only the password is reset and no data is seeded again; a name held
        // by any other account is left alone.
        if (ownerId && (!seededId || *seededId != std::to_string(*ownerId))) {
            log("not seeding: the user name \"" + std::string(DemoSeeder::publisherName) + "\" belongs to another account");
        } else {
            const std::string password = Crypto::randomPassword();
            const std::int64_t id = upsertAccount(DemoSeeder::publisherName, password, false);
            if (!ownerId) {
                // The id is recorded so later starts recognise this account as the seeded one.
                m_db.prepare("INSERT OR REPLACE INTO meta(key, value) VALUES('demo_publisher', ?)").bind(1, std::to_string(id)).run();
                if (m_options.seedBig)
                    DemoSeeder::seedBig(*this, id);
                else
                    DemoSeeder::seed(*this, id);
            } else if (m_options.seedBig) {
                log("not seeding the big publisher: this data folder holds the demo publisher already");
            }
            m_publisher = {DemoSeeder::publisherName, password};
            log("demo publisher: " + std::string(DemoSeeder::publisherName) + " password: " + password);
        }
    }
    // Store links are refreshed on every start, whether or not seeding ran.
    DemoSeeder::refreshStoreLinks(*this);
    auto days = m_db.prepare("SELECT value FROM meta WHERE key = 'statistics_days'");
    if (days.step())
        m_statisticsDays = std::clamp(std::atoi(days.text(0).c_str()), 1, DemoSeeder::bigStatisticsDays);
}

DemoCredentials DemoBackend::adminCredentials() const
{
    return m_admin;
}

DemoCredentials DemoBackend::publisherCredentials() const
{
    return m_publisher;
}

// Holds the latest code issued to each user name since this process started; the map is kept in
// memory only.
std::optional<int> DemoBackend::lastCode(const std::string &user) const
{
    std::lock_guard codes(m_codesMutex);
    const auto it = m_lastCodes.find(user);
    if (it == m_lastCodes.end())
        return std::nullopt;
    return it->second;
}
