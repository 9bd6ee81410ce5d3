#pragma once
// Typed reading of a request body's members; any missing or mistyped member is an EndpointError.
#include <cstdint>
#include <string>

#include "common/Json.h"
#include <nlohmann/json.hpp>

class RequestBody
{
public:
    explicit RequestBody(const Json &body) : m_body(body) {}

    // A text of at most maxLength bytes; empty only when allowEmpty.
    std::string text(const char *key, std::size_t maxLength, bool allowEmpty = false) const;
    // An id: a JSON integer or its decimal text (the client sends both, per endpoint), at least 1.
    std::int64_t id(const char *key) const;
    const Json &list(const char *key) const;
    const Json &object(const char *key) const;
    bool has(const char *key) const;

private:
    const Json &member(const char *key) const;
    const Json &m_body;
};
