/*
 * Builds failures with one of two fixed prefixes. The text is also kept as UTF-8, so what() can
 * return a pointer that stays valid as long as the failure does.
 */
#include "api/RequestFailure.h"

RequestFailure::RequestFailure(Kind kind, QString text, int status)
    : m_kind(kind), m_status(status), m_text(std::move(text)), m_utf8(m_text.toUtf8())
{
}

RequestFailure RequestFailure::wrapped(Kind kind, const QString &cause, int status)
{
    return RequestFailure(kind, QStringLiteral("Error occurred: ") + cause, status);
}

RequestFailure RequestFailure::wrappedUserData(Kind kind, const QString &cause, int status)
{
    return RequestFailure(kind, QStringLiteral("Error fetching user data: ") + cause, status);
}
