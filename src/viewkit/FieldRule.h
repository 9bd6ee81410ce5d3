#pragma once
// A check of the validators' shape (an empty text when the value is fine) as an input field's rule.
#include <QString>
#include <functional>
#include <optional>

inline std::function<std::optional<QString>(const QString &)> fieldRule(QString (*check)(const QString &))
{
    return [check](const QString &text) -> std::optional<QString> {
        const QString message = check(text);
        if (message.isEmpty())
            return std::nullopt;
        return message;
    };
}
