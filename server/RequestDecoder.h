#pragma once
// A request body as text to the JSON value the endpoints read. Nesting is limited while parsing,
// so that no later copy, comparison or dump of the value can recurse deep enough to overflow the
// stack; the value is never built past the limit.
#include <optional>
#include <string>
#include <string_view>

#include "common/Json.h"
#include <nlohmann/json.hpp>

class RequestDecoder
{
public:
    // Levels of arrays and objects a body may nest; the client's deepest body has three.
    static constexpr int maxDepth = 64;

    // The value of the body (an empty body reads as an empty object), or nothing with the
    // reason in error.
    static std::optional<Json> decode(std::string_view raw, std::string *error);
};
