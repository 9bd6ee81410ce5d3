#pragma once
// Password hashes (Argon2id), random tokens, codes and passwords, all from libsodium.
#include <cstdint>
#include <string>
#include <string_view>

class Crypto
{
public:
    // Argon2id cost. The default is the recommended minimum (19 MiB, 2 passes);
    // tests use cheap() so that thousands of logins stay fast.
    struct Cost
    {
        unsigned long long opsLimit = 2;
        std::size_t memLimit = 19u * 1024u * 1024u;
        static Cost cheap() { return {1, 8u * 1024u}; }
    };

    // Initialises libsodium; throws when it cannot.
    static void init();

    static std::string hashPassword(std::string_view password, const Cost &cost);
    static bool verifyPassword(const std::string &hash, std::string_view password);

    static std::string randomHex(std::size_t bytes);
    // Uniform in [0, bound).
    static std::uint32_t uniform(std::uint32_t bound);
    // A password that passes the client's password rule (upper, lower, digit, special).
    static std::string randomPassword();
    // The client's password rule: 8 or more characters (UTF-16 units) with an upper-case and a
    // lower-case letter (by Unicode category), a digit and one of its special characters.
    static bool isStrongPassword(std::string_view password);
    // Lower-case hex of the SHA-256 of a text (bearer tokens are stored only as this).
    static std::string sha256Hex(std::string_view text);
};
