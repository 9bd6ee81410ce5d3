/*
 * Turns a request exception into a short text for the user when the backend was not reached or
 * failed on its own side. It reads the RequestFailure's kind, text and status.
 */
#include "controllers/session/ReachFailure.h"

#include "api/RequestFailure.h"

namespace {

// The failure without the wrapping that every request failure text starts with.
QString causeOf(const QString &text)
{
    // Only the first matching prefix is removed, and only once; a text with neither prefix comes
    // back whole.
    for (const QString &wrapping : {QStringLiteral("Error occurred: "), QStringLiteral("Error fetching user data: ")}) {
        if (text.startsWith(wrapping))
            return text.mid(wrapping.size());
    }
    return text;
}

} // namespace

std::optional<QString> ReachFailure::describe(const std::exception &error)
{
    // Any exception that is not a RequestFailure yields nullopt.
    const auto *failure = dynamic_cast<const RequestFailure *>(&error);
    if (!failure)
        return std::nullopt;
    if (failure->kind() == RequestFailure::Kind::Transport) {
        const QString cause = causeOf(failure->text());
        // A timeout is recognised only by the start of the cause text, so this depends on that
        // failure's exact wording.
        if (cause.startsWith(QStringLiteral("No answer from the backend within")))
            return QStringLiteral("The server did not answer in time.");
        return QStringLiteral("The server could not be reached (") + cause + QStringLiteral(").");
    }
    // Only statuses of 500 and above count as the server not working; a 4xx status is an answer
    // and yields nullopt. For example, status 503 gives "(HTTP 503)".
    if (failure->kind() == RequestFailure::Kind::Status && failure->status() >= 500)
        return QStringLiteral("The server is not working right now (HTTP %1).").arg(failure->status());
    return std::nullopt;
}
