/*
 * Reads the backend's response envelope from parsed JSON. code is taken as an integer when it fits
 * in qint64; otherwise it is parsed from its text form, defaulting to 0. msg becomes the message
 * object when it is an object, or a string holding a JSON object; any other msg is kept as text.
 */
#include "api/Envelope.h"

#include <nlohmann/json.hpp>

#include "api/ResponseDecoder.h"
#include "common/JsonText.h"

const Json &Envelope::msgMap() const
{
    // A function-local static, so the returned reference stays valid after the envelope is gone.
    static const Json empty = Json::object();
    return m_msgMap ? *m_msgMap : empty;
}

QString Envelope::textOf(const Json &value)
{
    if (value.is_null())
        return QString();
    if (value.is_string())
        return JsonText::toQString(value.get_ref<const std::string &>());
    return JsonText::toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<qint64> Envelope::parseInteger(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype i = 0;
    // Worked: "  +42 " trims to "+42", the sign is skipped, the digits pass and 42 results; "-"
    // alone or "4 2" give nullopt.
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
        ++i;
    if (i == trimmed.size())
        return std::nullopt;
    for (qsizetype j = i; j < trimmed.size(); ++j) {
        if (trimmed[j] < u'0' || trimmed[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // toLongLong takes the sign itself but not a leading "+".
    const qint64 value = (trimmed[0] == u'+' ? trimmed.mid(1) : trimmed).toLongLong(&ok, 10);
    // The digit check passes values too large for qint64, such as twenty nines; toLongLong then
    // fails and the result is nullopt.
    if (!ok)
        return std::nullopt;
    return value;
}

Envelope Envelope::fromJson(const Json &json)
{
    Envelope envelope;
    if (!json.is_object())
        return envelope;

    // "status" is read as text by the protocol but nothing uses it.

    const auto code = json.find("code");
    if (code != json.end()) {
        // An unsigned value above INT64_MAX goes to the text path, where conversion fails and code
        // becomes 0; a float such as 3.0 also ends at 0, while the string "12" gives 12.
        if (code->is_number_integer()
            && !(code->is_number_unsigned() && code->get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
            envelope.code = code->get<qint64>();
        else
            envelope.code = parseInteger(textOf(*code)).value_or(0);
    }

    const auto msg = json.find("msg");
    if (msg == json.end() || msg->is_null())
        return envelope;
    if (msg->is_object()) {
        envelope.m_msgMap = std::make_shared<const Json>(*msg);
        return envelope;
    }
    if (msg->is_string()) {
        const std::string &text = msg->get_ref<const std::string &>();
        if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
            try {
                Json inner = ResponseDecoder::parseJson(JsonText::toQString(text));
                // A string that fails to parse falls through and is kept as msgText.
                if (inner.is_object()) {
                    envelope.m_msgMap = std::make_shared<const Json>(std::move(inner));
                    return envelope;
                }
            } catch (const ResponseDecoder::Error &) {
            }
        }
    }
    envelope.msgText = textOf(*msg);
    return envelope;
}
