// Whatever the bytes, decoding a request body either yields a value no deeper than the limit or
// refuses it, and reading its members either succeeds or raises the endpoints' own refusal.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "EndpointError.h"
#include "RequestBody.h"
#include "RequestDecoder.h"

namespace {

int depthOf(const Json &value)
{
    int deepest = 0;
    if (value.is_structured()) {
        for (const Json &member : value)
            deepest = std::max(deepest, depthOf(member));
        return deepest + 1;
    }
    return 0;
}

template <typename F>
void refusable(F &&f)
{
    try {
        f();
    } catch (const EndpointError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view raw(reinterpret_cast<const char *>(data), size);
    std::string error;
    const std::optional<Json> body = RequestDecoder::decode(raw, &error);
    if (!body) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (depthOf(*body) > RequestDecoder::maxDepth)
        std::abort();
    // What the endpoints do with a body: copy it, write it out, read members by type.
    const Json copy = *body;
    (void)copy.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!body->is_object())
        return 0;
    const RequestBody reader(*body);
    for (const char *key : {"username", "password", "otp", "app_id", "name", "secret", "properties", "count", "page"}) {
        refusable([&] { (void)reader.text(key, 4000); });
        refusable([&] { (void)reader.text(key, 30, true); });
        refusable([&] { (void)reader.id(key); });
        refusable([&] { (void)reader.list(key); });
        refusable([&] { Json settings = reader.object(key); (void)settings.dump(); });
        (void)reader.has(key);
    }
    return 0;
}
