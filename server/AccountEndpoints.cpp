/*
 * Handles the client's account requests: signing in, signing up, resetting passwords, verifying
 * accounts, personal details and the user's one wallet. Each handler reads its members from a
 * RequestBody and checks them with the helpers at the top. It then works on the users, sessions
 * and wallets tables through backend.db(), and answers with a Reply or throws an EndpointError
 * carrying the status code. addRoutes registers every handler with the backend. Login, signup and
 * reset_password are registered SelfLocked; they take backend.lock() only around their database
 * work, so password hashing runs outside the lock and under a hashing slot instead.
 */
#include "AccountEndpoints.h"

#include "DemoBackend.h"
#include "EndpointError.h"
#include "Records.h"
#include "RequestBody.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {
using Access = DemoBackend::Access;
using Locking = DemoBackend::Locking;

// Byte limits allow the client's character limits in any script (up to 4 bytes a character).
constexpr std::size_t maxPassword = 4000;
constexpr std::size_t maxIdentifier = 4000;
// One message for unknown accounts and wrong passwords alike, so a 401 never tells which it was.
const char *const credentialsNotFound = "credentials not found";

// True when every byte passes the <cctype> test, and an empty text passes. The cast to unsigned
// char keeps bytes above 127 from reaching the test as negative values, which the <cctype>
// functions do not accept.
bool all(const std::string &text, int (*test)(int))
{
    return std::all_of(text.begin(), text.end(), [&](unsigned char c) { return test(c) != 0; });
}

// The range counts bytes: "bob" (3) fails on length, "bob.smith" (9) passes, and "bob smith" fails
// on the space.
void checkUserName(const std::string &name)
{
    const bool charsOk = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_';
    });
    if (name.size() < 4 || name.size() > 30 || !charsOk)
        throw EndpointError(400, "the user name must be 4 to 30 English letters, digits, \".\" or \"_\"");
}

// A leading "+" is dropped before counting. "+4915112345678" leaves 13 digits and passes, "12345"
// is too short, and "+" alone leaves an empty text, which fails the size test.
bool isPhone(const std::string &text)
{
    const std::string digits = !text.empty() && text[0] == '+' ? text.substr(1) : text;
    return digits.size() >= 10 && digits.size() <= 15 && all(digits, ::isdigit);
}

// Accepts exactly one "@" with text on both sides and no whitespace anywhere. "a@b" passes, while
// "@b", "a@", "a@b@c" and "a b@c" fail; no dot or domain form is required.
bool isEmail(const std::string &text)
{
    const auto at = text.find('@');
    return at != std::string::npos && at > 0 && at + 1 < text.size() && text.find('@', at + 1) == std::string::npos
        && text.size() <= maxIdentifier && std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void checkPassword(const std::string &password)
{
    if (!Crypto::isStrongPassword(password))
        throw EndpointError(400, "the password must have at least 8 characters with an upper-case letter, a lower-case "
                                 "letter, a digit and a special character");
}

// The user's id for an identifier, looked up by its kind as the client tells the kinds apart:
// a phone number finds the account with that phone number, never one whose user name it is.
std::optional<std::pair<std::int64_t, std::string>> findAnyIdentifier(Database &db, const std::string &identifier)
{
    // The phone test comes first: "+4915112345678" is looked up by phone and "a@b" by e-mail, so a
    // digits-only user name of 10 to 15 digits can never be found here.
    const char *sql = isPhone(identifier) ? "SELECT id, username FROM users WHERE phone = ?"
        : identifier.find('@') != std::string::npos ? "SELECT id, username FROM users WHERE email = ?"
                                                    : "SELECT id, username FROM users WHERE username = ?";
    auto q = db.prepare(sql);
    q.bind(1, identifier);
    // No row gives nullopt; otherwise the first row returned is used.
    if (!q.step())
        return std::nullopt;
    return std::make_pair(q.integer(0), q.text(1));
}

std::string inSeconds(std::int64_t ms)
{
    // Rounds up and never says less than one: 1500 ms gives (1500 + 999) / 1000 = 2, "2 seconds";
    // 0 ms gives max(1, 0) = 1, "1 second".
    const std::int64_t seconds = std::max<std::int64_t>(1, (ms + 999) / 1000);
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// Waits for a hashing slot; a server too busy to hash within the bound says so instead.
SlotGate::Slot hashingSlot(DemoBackend &backend)
{
    // Blocks for up to 20 seconds; an empty slot means none freed in time. The returned slot is
    // held by the caller's scope for as long as the hash runs.
    SlotGate::Slot slot = backend.hashing().acquire(std::chrono::seconds(20));
    if (!slot)
        throw EndpointError(503, "the server is busy; try again in a moment");
    return slot;
}

Reply login(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    // The identifier travels under the key of its kind; the column is picked from this fixed list.
    static const std::pair<const char *, const char *> kinds[] = {
        {"username", "SELECT id, password_hash FROM users WHERE username = ?"},
        {"email", "SELECT id, password_hash FROM users WHERE email = ?"},
        {"phone", "SELECT id, password_hash FROM users WHERE phone = ?"},
    };
    // The first key found in list order wins, so a body with both "username" and "email" signs in
    // by user name.
    const std::pair<const char *, const char *> *kind = nullptr;
    for (const auto &k : kinds) {
        if (body.has(k.first)) {
            kind = &k;
            break;
        }
    }
    if (!kind)
        throw EndpointError(400, "missing member \"username\", \"email\" or \"phone\"");
    const std::string identifier = body.text(kind->first, maxIdentifier);
    const std::string password = body.text("password", maxPassword);

    std::optional<std::int64_t> userId;
    // Unknown accounts are verified against the decoy hash, so a missing user costs the same
    // hashing as a wrong password.
    std::string hash = backend.decoyHash();
    {
        // Only the lookup holds the lock; the throttle check and the hashing below run without it.
        auto guard = backend.lock();
        auto q = backend.db().prepare(kind->second);
        q.bind(1, identifier);
        if (q.step()) {
            userId = q.integer(0);
            hash = q.text(1);
        }
    }
    // An unknown name is throttled like an account of its own, so that the answers tell nothing.
    std::string account = userId ? "user:" + std::to_string(*userId) : std::string(kind->first) + ":" + identifier;
    // Only the key for an unknown account is lowered, so "Alice" and "alice" share one counter;
    // known accounts are keyed by their id instead.
    if (!userId)
        std::transform(account.begin(), account.end(), account.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string address = "address:" + caller.address;
    // Refused at once while shut out: the password is not even looked at, so waiting out the
    // time is the only way on, and the refusal costs no hashing.
    const std::int64_t wait = std::max(backend.accountLogins().waitMs(account, backend.nowMs()),
                                       backend.addressLogins().waitMs(address, backend.nowMs()));
    if (wait > 0)
        return Reply::fail(429, "too many failed logins; try again in " + inSeconds(wait));
    bool matches = false;
    // A login remembered from a recent success skips hashing. Otherwise the hash is verified under
    // a hashing slot, and a verified known account is remembered for next time.
    if (userId && backend.recentLogins().matches(*userId, hash, password, backend.nowMs())) {
        matches = true;
    } else {
        const SlotGate::Slot slot = hashingSlot(backend);
        matches = Crypto::verifyPassword(hash, password);
        if (userId && matches)
            backend.recentLogins().remember(*userId, hash, password, backend.nowMs());
    }
    // Failures count against both the account key and the caller's address, so either one can shut
    // out later attempts.
    if (!userId || !matches) {
        backend.accountLogins().failed(account, backend.nowMs());
        backend.addressLogins().failed(address, backend.nowMs());
        return Reply::fail(401, credentialsNotFound);
    }
    // Success clears only the account's count; the address keeps its failures.
    backend.accountLogins().succeeded(account);
    // The lock is taken again to write the new session.
    auto guard = backend.lock();
    return Reply::ok({{"token", backend.createSession(*userId)}});
}

Reply signup(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string username = body.text("username", 30);
    checkUserName(username);
    // With both members present, e-mail is used and phone is ignored.
    const bool byEmail = body.has("email");
    if (!byEmail && !body.has("phone"))
        throw EndpointError(400, "missing member \"email\" or \"phone\"");
    const char *contactKey = byEmail ? "email" : "phone";
    const std::string contact = body.text(contactKey, maxIdentifier);
    if (byEmail ? !isEmail(contact) : !isPhone(contact))
        throw EndpointError(400, byEmail ? "the e-mail address is not valid" : "the phone number is not valid");
    const std::string password = body.text("password", maxPassword);
    checkPassword(password);

    auto taken = [&](Database &db) -> const char * {
        if (db.prepare("SELECT 1 FROM users WHERE username = ?").bind(1, username).step())
            return "this user name is already taken";
        const char *sql = byEmail ? "SELECT 1 FROM users WHERE email = ?" : "SELECT 1 FROM users WHERE phone = ?";
        if (db.prepare(sql).bind(1, contact).step())
            return byEmail ? "this e-mail address is already registered" : "this phone number is already registered";
        return nullptr;
    };
    {
        // Checked first without hashing, so a taken name or contact costs no hashing slot.
        auto guard = backend.lock();
        if (const char *reason = taken(backend.db()))
            return Reply::fail(409, reason);
    }
    std::string hash;
    {
        const SlotGate::Slot slot = hashingSlot(backend);
        hash = Crypto::hashPassword(password, backend.cost());
    }
    // Held from the second check through the insert and lastInsertId, so the id read back belongs
    // to this row.
    auto guard = backend.lock();
    // Checked again: another signup may have taken the name while the hash was computed.
    if (const char *reason = taken(backend.db()))
        return Reply::fail(409, reason);
    auto insert = backend.db().prepare(byEmail
        ? "INSERT INTO users(username, email, password_hash, created_at) VALUES(?, ?, ?, ?)"
        : "INSERT INTO users(username, phone, password_hash, created_at) VALUES(?, ?, ?, ?)");
    insert.bind(1, username).bind(2, contact).bind(3, hash).bind(4, backend.nowMs()).run();
    const std::int64_t id = backend.db().lastInsertId();
    return Reply::created({{"token", backend.createSession(id)}});
}

Reply sendResetCode(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    // The identifier travels under "username" but may also be a phone number or an e-mail address;
    // findAnyIdentifier tells them apart.
    const std::string identifier = body.text("username", maxIdentifier);
    if (const auto user = findAnyIdentifier(backend.db(), identifier))
        backend.issueCode(user->first, user->second, "reset");
    // The same answer whether or not the account exists, so that names cannot be probed.
    return Reply::ok("if this account exists, a reset code has been sent to it");
}

Reply resetPassword(DemoBackend &backend, const Caller &, const RequestBody &body)
{
    const std::string identifier = body.text("username", maxIdentifier);
    const std::string password = body.text("password", maxPassword);
    const std::int64_t code = body.id("otp");
    // The password is checked before the code, so a weak password is refused without the code
    // being tested.
    checkPassword(password);
    std::int64_t userId = 0;
    {
        auto guard = backend.lock();
        const auto user = findAnyIdentifier(backend.db(), identifier);
        // An unknown identifier gets the same answer as a wrong code.
        if (!user)
            throw EndpointError(400, "wrong code, or no code was requested");
        userId = user->first;
        // The hash below is computed only after checkCode has returned.
        backend.checkCode(userId, "reset", code);
    }
    std::string hash;
    {
        const SlotGate::Slot slot = hashingSlot(backend);
        hash = Crypto::hashPassword(password, backend.cost());
    }
    auto guard = backend.lock();
    backend.db().prepare("UPDATE users SET password_hash = ? WHERE id = ?").bind(1, hash).bind(2, userId).run();
    // Drops what recentLogins remembered for this user, whose entries were made with the old hash.
    backend.recentLogins().forget(userId);
    // Sessions opened with the old password end here.
    backend.db().prepare("DELETE FROM sessions WHERE user_id = ?").bind(1, userId).run();
    return Reply::ok("your password has been changed");
}

Reply getUser(DemoBackend &backend, const Caller &caller, const RequestBody &)
{
    return Reply::ok(Records::user(backend.db(), caller.id));
}

Reply sendVerificationCode(DemoBackend &backend, const Caller &caller, const RequestBody &)
{
    auto q = backend.db().prepare("SELECT verified FROM users WHERE id = ?");
    q.bind(1, caller.id);
    // A missing row falls through and is treated as unverified.
    if (q.step() && q.integer(0) != 0)
        return Reply::ok("your account is already verified");
    // A false return from issueCode is answered as a code sent within the last minute.
    if (!backend.issueCode(caller.id, caller.username, "verify"))
        return Reply::ok("a verification code was sent less than a minute ago; use that one");
    return Reply::ok("a verification code has been sent");
}

Reply verifyOtp(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const std::int64_t code = body.id("otp");
    auto q = backend.db().prepare("SELECT verified FROM users WHERE id = ?");
    q.bind(1, caller.id);
    if (q.step() && q.integer(0) != 0)
        return Reply::ok("your account is already verified");
    // Reached only for an unverified account; the flag is set only after checkCode returns.
    backend.checkCode(caller.id, "verify", code);
    backend.db().prepare("UPDATE users SET verified = 1 WHERE id = ?").bind(1, caller.id).run();
    return Reply::ok("your account is verified");
}

Reply getVersion(DemoBackend &backend, const Caller &, const RequestBody &)
{
    auto q = backend.db().prepare("SELECT value FROM meta WHERE key = 'version'");
    // Without a version row the answer falls back to "0.0.1".
    return Reply::ok({{"version", q.step() ? q.text(0) : std::string("0.0.1")}});
}

Reply completeProfile(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const std::string fullName = body.text("full_name", 400);
    const std::string secondaryPhone = body.text("secondary_phone", 20, true);
    const std::string telegramId = body.text("telegram_id", 4000, true);
    // An empty secondary phone skips the check; a non-empty one must pass isPhone, e.g.
    // "+1234567890".
    if (!secondaryPhone.empty() && !isPhone(secondaryPhone))
        throw EndpointError(400, "the secondary phone number is not valid");
    // Each call overwrites all three fields, so a member sent empty replaces the stored value with
    // empty text.
    backend.db()
        .prepare("UPDATE users SET full_name = ?, secondary_phone = ?, telegram_id = ? WHERE id = ?")
        .bind(1, fullName)
        .bind(2, secondaryPhone)
        .bind(3, telegramId)
        .bind(4, caller.id)
        .run();
    return Reply::ok("your details have been saved");
}

// The checked members of an add or edit wallet request, filled by readWallet.
struct WalletInput
{
    std::string name;
    std::string type;
    std::string card;
    std::string wallet;
};

WalletInput readWallet(const RequestBody &body)
{
    WalletInput in{body.text("name", 400), body.text("type", 20), {}, {}};
    bool haveCard = false, haveWallet = false;
    // Names are compared after lowering, so "Card" counts as "card". Other names are ignored, and
    // a repeated name keeps its last value.
    for (const Json &property : body.list("properties")) {
        if (!property.is_object())
            throw EndpointError(400, "each of \"properties\" must be an object");
        const RequestBody p(property);
        std::string name = p.text("name", 40);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name == "card") {
            in.card = p.text("value", 30);
            if (!all(in.card, ::isdigit))
                throw EndpointError(400, "the card number must be digits");
            haveCard = true;
        } else if (name == "wallet") {
            in.wallet = p.text("value", 4000, true);
            haveWallet = true;
        }
    }
    // Both must appear at least once, so an empty list fails here.
    if (!haveCard || !haveWallet)
        throw EndpointError(400, "\"properties\" must hold a \"card\" and a \"wallet\"");
    return in;
}

Reply addWallet(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const WalletInput in = readWallet(body);
    // One wallet per user: an existing row sends the caller to edit_wallet.
    if (backend.db().prepare("SELECT 1 FROM wallets WHERE user_id = ?").bind(1, caller.id).step())
        return Reply::fail(409, "you have a wallet already; edit it instead");
    backend.db()
        .prepare("INSERT INTO wallets(user_id, name, type, card, wallet) VALUES(?, ?, ?, ?, ?)")
        .bind(1, caller.id)
        .bind(2, in.name)
        .bind(3, in.type)
        .bind(4, in.card)
        .bind(5, in.wallet)
        .run();
    return Reply::created("your wallet has been added");
}

Reply editWallet(DemoBackend &backend, const Caller &caller, const RequestBody &body)
{
    const WalletInput in = readWallet(body);
    const std::int64_t walletId = body.id("wallet_id");
    // The user_id condition limits the update to the caller's own wallet. Another user's wallet id
    // changes no row and gets the same 404 as a missing one.
    backend.db()
        .prepare("UPDATE wallets SET name = ?, type = ?, card = ?, wallet = ? WHERE id = ? AND user_id = ?")
        .bind(1, in.name)
        .bind(2, in.type)
        .bind(3, in.card)
        .bind(4, in.wallet)
        .bind(5, walletId)
        .bind(6, caller.id)
        .run();
    if (backend.db().changes() == 0)
        return Reply::fail(404, "wallet not found");
    return Reply::ok("your wallet has been updated");
}
} // namespace

// Public routes need no signed-in caller, while User routes do. Login, signup and reset_password
// are SelfLocked and lock only around their database work, as their bodies show; the rest are
// registered Locked.
void AccountEndpoints::addRoutes(DemoBackend &backend)
{
    backend.route("login", Access::Public, Locking::SelfLocked, login);
    backend.route("signup", Access::Public, Locking::SelfLocked, signup);
    backend.route("send_reset_password_otp", Access::Public, Locking::Locked, sendResetCode);
    backend.route("reset_password", Access::Public, Locking::SelfLocked, resetPassword);
    backend.route("get_user", Access::User, Locking::Locked, getUser);
    backend.route("send_verification_code", Access::User, Locking::Locked, sendVerificationCode);
    backend.route("verify_otp", Access::User, Locking::Locked, verifyOtp);
    backend.route("get_version", Access::User, Locking::Locked, getVersion);
    backend.route("complete_profile", Access::User, Locking::Locked, completeProfile);
    backend.route("add_wallet", Access::User, Locking::Locked, addWallet);
    backend.route("edit_wallet", Access::User, Locking::Locked, editWallet);
}
