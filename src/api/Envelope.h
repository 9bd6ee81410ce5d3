#pragma once
// The response envelope: the backend's own result code and its message, which is either an
// object (the payload of a success) or a text (as a rule the reason of a failure).
#include <QString>
#include <memory>
#include <optional>

#include "common/Json.h"

class Envelope
{
public:
    qint64 code = 0;
    std::optional<QString> msgText;

    bool hasMsgMap() const { return m_msgMap != nullptr; }
    // The message object; an empty object when there is none.
    const Json &msgMap() const;

    // Never fails.
    static Envelope fromJson(const Json &json);

    // The text form of a JSON value as the envelope reads it: a string as it is, null as "",
    // anything else as compact JSON.
    static QString textOf(const Json &value);
    // Decimal integer with an optional sign and surrounding white space; nullopt otherwise.
    static std::optional<qint64> parseInteger(const QString &text);

private:
    std::shared_ptr<const Json> m_msgMap;
};
