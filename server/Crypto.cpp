/*
 * Wraps libsodium for Argon2id password hashes, random hex strings, uniform random numbers,
 * generated passwords and SHA-256 hex digests, and adds a password-strength check that mirrors the
 * client's rule. init() must succeed before any other call uses libsodium. randomHex and sha256Hex
 * share one hex encoder, and randomPassword draws every choice through uniform.
 */
#include "Crypto.h"

#include <sodium.h>

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace {
std::string toHex(const unsigned char *bytes, std::size_t size)
{
    // sodium_bin2hex writes two characters per byte plus a terminating NUL, so 32 bytes need 65
    // characters; pop_back then drops the NUL, leaving 64.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}
} // namespace

void Crypto::init()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

std::string Crypto::hashPassword(std::string_view password, const Cost &cost)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("password hashing ran out of memory");
    // The encoded hash ends with a NUL inside out and carries its own algorithm, salt and cost,
    // which is why verifyPassword needs no Cost.
    return out;
}

bool Crypto::verifyPassword(const std::string &hash, std::string_view password)
{
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Crypto::randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

std::uint32_t Crypto::uniform(std::uint32_t bound)
{
    return randombytes_uniform(bound);
}

std::string Crypto::randomPassword()
{
    static constexpr std::string_view upper = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr std::string_view lower = "abcdefghijkmnopqrstuvwxyz";
    static constexpr std::string_view digits = "23456789";
    static constexpr std::string_view special = "!@#%*?";
    const std::string_view all[] = {upper, lower, digits};
    std::string out;
    // Twelve characters, each drawn by picking a class first and then a character within it; the
    // sets leave out I, O, l, 0 and 1.
    for (int i = 0; i < 12; ++i) {
        const auto set = all[uniform(3)];
        out += set[uniform(std::uint32_t(set.size()))];
    }
    // One of each class at random positions, so the rule always holds.
    for (const auto set : {upper, lower, digits, special}) {
        // Positions run from 0 to the current length, so a character can also land at the end;
        // after the four insertions the password has 16 characters. Every special character here
        // is also in isStrongPassword's list.
        const auto at = uniform(std::uint32_t(out.size() + 1));
        out.insert(out.begin() + at, set[uniform(std::uint32_t(set.size()))]);
    }
    return out;
}

std::string Crypto::sha256Hex(std::string_view text)
{
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(text.data()), text.size());
    return toHex(digest, sizeof digest);
}

bool Crypto::isStrongPassword(std::string_view password)
{
    static constexpr std::string_view special = "!@#$%^&*(),.?\":{}|<>";
    // Letters by their Unicode category, as the client's rule reads them: "Ä" is upper case.
    const QString text = QString::fromUtf8(password.data(), qsizetype(password.size()));
    bool upper = false, lower = false;
    // Case is judged on decoded code points, while digits and special characters are tested byte
    // by byte, so only ASCII ones count. The length test counts UTF-16 units, so "Ä" counts as
    // one.
    for (const char32_t c : text.toUcs4()) {
        upper = upper || QChar::isUpper(c);
        lower = lower || QChar::isLower(c);
    }
    auto has = [&](auto test) { return std::any_of(password.begin(), password.end(), test); };
    return text.size() >= 8 && upper && lower && has([](unsigned char c) { return std::isdigit(c); })
        && has([](char c) { return special.find(c) != std::string_view::npos; });
}
