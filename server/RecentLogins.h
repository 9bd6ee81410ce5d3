#pragma once
// Logins verified a moment ago. The client logs in again before every authorised request, so
// one start of the client sends the same password several times within a second; each full
// Argon2id check costs tens of milliseconds of CPU. A user whose password was verified within
// the lifetime is let in on a keyed BLAKE2b digest instead. What is held is no password and no
// stored hash: a digest of both under a key drawn at random per process and never written, so a
// changed password never matches. Failed logins are never remembered: a wrong password always
// pays the full check, so guessing costs what it did. The database keeps the Argon2id hashes.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

class RecentLogins
{
public:
    static constexpr std::size_t digestBytes = 32;
    static constexpr std::size_t maxEntries = 4096;

    // lifetimeMs 0 remembers nothing.
    explicit RecentLogins(std::int64_t lifetimeMs);

    // True when this user's password was verified against this stored hash within the lifetime.
    bool matches(std::int64_t userId, const std::string &storedHash, std::string_view password, std::int64_t nowMs);
    // After a successful full check. The lifetime counts from here; later matches do not extend it.
    void remember(std::int64_t userId, const std::string &storedHash, std::string_view password, std::int64_t nowMs);
    void forget(std::int64_t userId);

private:
    struct Entry
    {
        unsigned char digest[digestBytes];
        std::int64_t expiresAtMs;
    };
    void digestOf(const std::string &storedHash, std::string_view password, unsigned char *out) const;

    std::int64_t m_lifetimeMs;
    unsigned char m_key[32];
    std::mutex m_mutex;
    std::map<std::int64_t, Entry> m_entries;
};
