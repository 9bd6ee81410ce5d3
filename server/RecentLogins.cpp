/*
 * Caches successful password checks per user id as a keyed digest with an expiry, all behind one
 * mutex; remember follows a full check, matches is tried before one, and forget drops a user so
 * that the next login takes the full check.
 */
#include "RecentLogins.h"

#include <sodium.h>

// A negative lifetime is treated as 0, which makes matches and remember no-ops; the key is fresh
// random bytes on each construction.
RecentLogins::RecentLogins(std::int64_t lifetimeMs) : m_lifetimeMs(lifetimeMs > 0 ? lifetimeMs : 0)
{
    randombytes_buf(m_key, sizeof m_key);
}

void RecentLogins::digestOf(const std::string &storedHash, std::string_view password, unsigned char *out) const
{
    crypto_generichash_state state;
    // crypto_generichash is keyed BLAKE2b, here with a 32-byte output.
    crypto_generichash_init(&state, m_key, sizeof m_key, digestBytes);
    // The stored hash is NUL-free text: the separator keeps the two parts apart.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(storedHash.data()), storedHash.size());
    const unsigned char separator = 0;
    crypto_generichash_update(&state, &separator, 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(password.data()), password.size());
    crypto_generichash_final(&state, out, digestBytes);
}

bool RecentLogins::matches(std::int64_t userId, const std::string &storedHash, std::string_view password,
                           std::int64_t nowMs)
{
    if (m_lifetimeMs == 0)
        return false;
    unsigned char digest[digestBytes];
    digestOf(storedHash, password, digest);
    std::lock_guard guard(m_mutex);
    const auto found = m_entries.find(userId);
    if (found == m_entries.end())
        return false;
    // An expired entry is removed when it is looked up, and the following successful full check
    // stores it afresh.
    if (found->second.expiresAtMs <= nowMs) {
        m_entries.erase(found);
        return false;
    }
    // sodium_memcmp takes the same time wherever the bytes differ.
    return sodium_memcmp(found->second.digest, digest, digestBytes) == 0;
}

void RecentLogins::remember(std::int64_t userId, const std::string &storedHash, std::string_view password,
                            std::int64_t nowMs)
{
    if (m_lifetimeMs == 0)
        return;
    Entry entry{};
    digestOf(storedHash, password, entry.digest);
    entry.expiresAtMs = nowMs + m_lifetimeMs;
    std::lock_guard guard(m_mutex);
    // Expired entries are swept first; since std::map orders by id, the live ones evicted after
    // that are those with the lowest user ids.
    if (m_entries.size() >= maxEntries) {
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.expiresAtMs <= nowMs ? m_entries.erase(it) : std::next(it);
        // Still full of live entries: the oldest users' next login pays the full check again.
        while (m_entries.size() >= maxEntries)
            m_entries.erase(m_entries.begin());
    }
    // Overwrites any earlier entry for the user, restarting its lifetime.
    m_entries[userId] = entry;
}

void RecentLogins::forget(std::int64_t userId)
{
    std::lock_guard guard(m_mutex);
    m_entries.erase(userId);
}
