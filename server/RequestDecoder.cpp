/*
 * Parses a body with nlohmann::json, returning an empty object for an empty body and nothing, with
 * a reason written through error, when the text is not JSON or nests past maxDepth.
 */
#include "RequestDecoder.h"

#include <stdexcept>

namespace {
struct TooDeep : std::runtime_error
{
    TooDeep() : std::runtime_error("too deep") {}
};
} // namespace

std::optional<Json> RequestDecoder::decode(std::string_view raw, std::string *error)
{
    // Only a truly empty body is an object; whitespace alone still goes to the parser and fails as
    // not JSON.
    if (raw.empty())
        return Json::object();
    // The callback sees each array or object before its members, at its own depth (0 at the top).
    const Json::parser_callback_t guard = [](int depth, nlohmann::detail::parse_event_t event, Json &) {
        if ((event == nlohmann::detail::parse_event_t::object_start || event == nlohmann::detail::parse_event_t::array_start)
            && depth >= maxDepth)
            throw TooDeep();
        return true;
    };
    try {
        return Json::parse(raw.begin(), raw.end(), guard);
    } catch (const TooDeep &) {
        *error = "the request body nests deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const Json::exception &) {
        *error = "the request body is not JSON";
    }
    return std::nullopt;
}
