/*
 * Converts text between QString and UTF-8 std::string for JSON values; stringOf yields an empty
 * QString for any JSON value that is not a string.
 */
#include "common/JsonText.h"

#include <nlohmann/json.hpp>

namespace JsonText {

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string toStd(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

QString stringOf(const Json &value)
{
    if (!value.is_string())
        return {};
    return toQString(value.get_ref<const std::string &>());
}

Json fromQString(const QString &text)
{
    return Json(toStd(text));
}

} // namespace JsonText
