/*
 * Reads typed members from a JSON body held by reference, so the body must outlive the reader.
 * Every typed reader goes through member, which treats an explicit null as absent, and each
 * mismatch becomes an EndpointError with status 400 naming the key; has lets an endpoint probe
 * optional members without throwing.
 */
#include "RequestBody.h"

#include "EndpointError.h"

#include <charconv>

const Json &RequestBody::member(const char *key) const
{
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        throw EndpointError(400, std::string("missing member \"") + key + "\"");
    return *it;
}

bool RequestBody::has(const char *key) const
{
    const auto it = m_body.find(key);
    return it != m_body.end() && !it->is_null();
}

std::string RequestBody::text(const char *key, std::size_t maxLength, bool allowEmpty) const
{
    const Json &value = member(key);
    if (!value.is_string())
        throw EndpointError(400, std::string("\"") + key + "\" must be a text");
    const auto &text = value.get_ref<const std::string &>();
    if (text.empty() && !allowEmpty)
        throw EndpointError(400, std::string("\"") + key + "\" must not be empty");
    // The limit counts bytes, not characters, so a text with multibyte letters reaches maxLength
    // before its letter count does.
    if (text.size() > maxLength)
        throw EndpointError(400, std::string("\"") + key + "\" is too long");
    return text;
}

std::int64_t RequestBody::id(const char *key) const
{
    const Json &value = member(key);
    std::int64_t out = 0;
    // A JSON float such as 1.0 is neither integer nor string, so out stays 0 and the check below
    // rejects it.
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
    } else if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // Trailing characters as in "12a", a leading "+" or a value past the int64 range all fall
        // to 0 here, so they end at the same error as "0" or "-5".
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            out = 0;
    }
    if (out < 1)
        throw EndpointError(400, std::string("\"") + key + "\" must be a positive whole number");
    return out;
}

const Json &RequestBody::list(const char *key) const
{
    const Json &value = member(key);
    if (!value.is_array())
        throw EndpointError(400, std::string("\"") + key + "\" must be a list");
    return value;
}

const Json &RequestBody::object(const char *key) const
{
    const Json &value = member(key);
    if (!value.is_object())
        throw EndpointError(400, std::string("\"") + key + "\" must be an object");
    return value;
}
