#include "Throttle.h"

#include <algorithm>

Throttle::Throttle(Rules rules) : m_rules(rules) {}

std::int64_t Throttle::waitMs(const std::string &key, std::int64_t nowMs)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_records.find(key);
    if (it == m_records.end())
        return 0;
    return std::max<std::int64_t>(0, it->second.blockedUntilMs - nowMs);
}

std::int64_t Throttle::failed(const std::string &key, std::int64_t nowMs)
{
    std::lock_guard guard(m_mutex);
    auto it = m_records.find(key);
    if (it == m_records.end()) {
        makeRoom(nowMs);
        it = m_records.emplace(key, Record{}).first;
    }
    Record &r = it->second;
    if (r.failures > 0 && nowMs - std::max(r.lastFailureMs, r.blockedUntilMs) >= m_rules.forgetAfterMs)
        r = Record{};
    ++r.failures;
    r.lastFailureMs = nowMs;
    if (r.failures <= m_rules.freeFailures)
        return 0;
    // Doubling per failure beyond the free ones, without overflowing the shift.
    const int doublings = std::min(r.failures - m_rules.freeFailures - 1, 40);
    std::int64_t delay = m_rules.firstDelayMs;
    for (int i = 0; i < doublings && delay < m_rules.maxDelayMs; ++i)
        delay *= 2;
    delay = std::min(delay, m_rules.maxDelayMs);
    r.blockedUntilMs = nowMs + delay;
    return delay;
}

void Throttle::succeeded(const std::string &key)
{
    std::lock_guard guard(m_mutex);
    m_records.erase(key);
}

void Throttle::makeRoom(std::int64_t nowMs)
{
    if (m_records.size() < m_rules.maxKeys)
        return;
    for (auto it = m_records.begin(); it != m_records.end();) {
        const Record &r = it->second;
        const bool quiet = nowMs - std::max(r.lastFailureMs, r.blockedUntilMs) >= m_rules.forgetAfterMs;
        it = quiet ? m_records.erase(it) : std::next(it);
    }
    // Still full of live records: the key shut out for the shortest time goes first, so that a
    // flood of new keys cannot free a key under a long shut-out.
    while (m_records.size() >= m_rules.maxKeys) {
        auto victim = std::min_element(m_records.begin(), m_records.end(), [](const auto &a, const auto &b) {
            return a.second.blockedUntilMs < b.second.blockedUntilMs;
        });
        m_records.erase(victim);
    }
}
