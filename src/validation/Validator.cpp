#include "validation/Validator.h"

#include <QRegularExpression>

namespace {

// \A...\z rather than ^...$: PCRE's $ would also accept a trailing newline.
bool matchesWhole(const QRegularExpression &pattern, const QString &text)
{
    return pattern.match(text).hasMatch();
}

QRegularExpression whole(const QString &body)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(body));
}

} // namespace

QString Validator::recognizeInputType(const QString &text)
{
    static const QRegularExpression gmail = whole(QStringLiteral("[a-zA-Z0-9._%+-]+@gmail\\.com"));
    static const QRegularExpression phone = whole(QStringLiteral("\\+?[0-9]{10,15}"));
    static const QRegularExpression userName = whole(QStringLiteral("[a-zA-Z0-9._%+-]+"));
    if (matchesWhole(gmail, text))
        return QStringLiteral("email");
    if (matchesWhole(phone, text))
        return QStringLiteral("phone");
    if (matchesWhole(userName, text))
        return QStringLiteral("username");
    return QStringLiteral("Invalid input");
}
