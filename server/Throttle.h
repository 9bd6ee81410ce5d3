#pragma once
// Failures counted per key (an account, an address, an account's one-time codes): a few are
// free, then every further one shuts the key out for a time that doubles up to a ceiling. A
// shut-out key is refused at once, without looking at what was sent, so that guessing costs the
// guesser time and the server nothing. Held in memory with its own lock; the number of keys is
// bounded, and a key that stays quiet long enough is forgotten.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class Throttle
{
public:
    struct Rules
    {
        int freeFailures = 5;                     // failures before the first shut-out
        std::int64_t firstDelayMs = 1000;         // length of the first shut-out
        std::int64_t maxDelayMs = 15 * 60 * 1000; // shut-outs double up to this
        std::int64_t forgetAfterMs = 60 * 60 * 1000; // a key this long without failure starts afresh
        std::size_t maxKeys = 65536;
    };

    explicit Throttle(Rules rules);

    // Milliseconds until the key may try again; 0 when it may now.
    std::int64_t waitMs(const std::string &key, std::int64_t nowMs);
    // Counts a failure; returns the shut-out it starts (0: none yet).
    std::int64_t failed(const std::string &key, std::int64_t nowMs);
    // A success clears the key's record.
    void succeeded(const std::string &key);

    const Rules &rules() const { return m_rules; }

private:
    struct Record
    {
        int failures = 0;
        std::int64_t lastFailureMs = 0;
        std::int64_t blockedUntilMs = 0;
    };
    void makeRoom(std::int64_t nowMs);

    Rules m_rules;
    std::mutex m_mutex;
    std::unordered_map<std::string, Record> m_records;
};
