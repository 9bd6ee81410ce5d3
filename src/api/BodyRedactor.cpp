/*
 * Masks secrets in a response body before it is printed. The body is parsed, and redact walks
 * objects and arrays, replacing the value of every non-null access_token, refresh_token or
 * client_secret member with "***". String values shaped like a JSON object are parsed and redacted
 * in turn. The body is re-serialised only when at least one value was masked.
 */
#include "api/BodyRedactor.h"

#include <nlohmann/json.hpp>

#include "api/ResponseDecoder.h"
#include "common/JsonText.h"

namespace {

bool isSecretKey(const std::string &key)
{
    return key == "access_token" || key == "refresh_token" || key == "client_secret";
}

int redact(Json &value, int depth);

// A message may carry an object as JSON text; its secrets count too.
int redactEmbedded(Json &value, int depth)
{
    const std::string &text = value.get_ref<const std::string &>();
    // Only strings that start with '{' and end with '}' are parsed, so ordinary text costs no
    // parse.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return 0;
    try {
        Json inner = ResponseDecoder::parseJson(JsonText::toQString(text));
        const int count = redact(inner, depth + 1);
        if (count > 0)
            value = inner.dump(-1, ' ', false, Json::error_handler_t::replace);
        return count;
    } catch (const ResponseDecoder::Error &) {
        return 0;
    }
}

int redact(Json &value, int depth)
{
    // Nesting deeper than ResponseDecoder::maxDepth is left untouched and counts nothing, which
    // also bounds recursion through embedded strings, since they add a level.
    if (depth > ResponseDecoder::maxDepth)
        return 0;
    int count = 0;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // A null secret is not counted, so a body whose secrets are all null is printed
            // unchanged.
            if (isSecretKey(it.key()) && !it.value().is_null()) {
                it.value() = "***";
                ++count;
            } else {
                count += redact(it.value(), depth + 1);
            }
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            count += redact(element, depth + 1);
    } else if (value.is_string()) {
        count += redactEmbedded(value, depth);
    }
    return count;
}

} // namespace

QString BodyRedactor::forConsole(const QString &body)
{
    try {
        Json value = ResponseDecoder::parseJson(body);
        if (redact(value, 0) == 0)
            return body;
        return JsonText::toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (const ResponseDecoder::Error &) {
        // Not JSON: nothing structured to redact, but a secret's name in it means no printing.
        if (body.contains(QLatin1String("_token")) || body.contains(QLatin1String("client_secret")))
            return QStringLiteral("(body withheld: it is not JSON and may hold a secret)");
        return body;
    }
}
