#pragma once
// The one place where text crosses between QString and JSON strings (UTF-8).
#include <QString>
#include <string>
#include <string_view>

#include "common/Json.h"

namespace JsonText {

QString toQString(std::string_view utf8);
std::string toStd(const QString &text);

// A JSON string value as QString; any other JSON value yields an empty QString.
QString stringOf(const Json &value);
// A JSON string value from QString.
Json fromQString(const QString &text);

} // namespace JsonText
