/*
 * Performs every backend call. send checks the URL and token, builds the headers and a compact
 * JSON body, and awaits one POST through ApiNetworkAccess. It then turns the reply into the
 * decoded object or a RequestFailure of kind NotSent, Transport, Status or Decoding. failure()
 * picks the user-data wrapping when the endpoint asks for it.
 */
#include "api/ApiRequest.h"

#include <QUrl>
#include <nlohmann/json.hpp>

#include "api/BodyRedactor.h"
#include "api/RequestFailure.h"
#include "api/ResponseDecoder.h"
#include "common/Console.h"
#include "net/ApiNetworkAccess.h"
#include "settings/Settings.h"

namespace {

RequestFailure failure(const Endpoint &endpoint, RequestFailure::Kind kind, const QString &cause,
                       int status = 0)
{
    return endpoint.userDataFamily ? RequestFailure::wrappedUserData(kind, cause, status)
                                   : RequestFailure::wrapped(kind, cause, status);
}

// A token goes into a header line: anything that could end the line or is not plain ASCII is
// refused rather than sent.
bool isHeaderSafe(const QString &token)
{
    // Refusing an empty token keeps a bare "Bearer " from being sent.
    if (token.isEmpty())
        return false;
    for (const QChar c : token) {
        // Only visible ASCII from 0x21 to 0x7e passes, so a space, CR, LF, tab or any non-ASCII
        // letter fails; this also makes the later toLatin1 lossless.
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

QString ApiRequest::currentBaseUrl()
{
    return Settings::current().baseUrl;
}

QCoro::Task<Json> ApiRequest::send(QString baseUrl, Endpoint endpoint, QString token,
                                   std::optional<Json> body)
{
    using Kind = RequestFailure::Kind;
    const QUrl url(baseUrl + endpoint.path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The scheme check ignores case, so HTTPS passes, while ftp or a base without a host throws
    // NotSent before anything is sent.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw failure(endpoint, Kind::NotSent,
                      QStringLiteral("The base URL is not an http or https address: ") + baseUrl);

    ApiNetworkAccess::Headers headers;
    // A text body names its encoding; the bodiless requests that send the header keep the bare type.
    if (endpoint.contentType)
        headers.append({QByteArrayLiteral("Content-Type"), body ? QByteArrayLiteral("application/json; charset=utf-8")
                                                                : QByteArrayLiteral("application/json")});
    if (endpoint.authorization) {
        if (!isHeaderSafe(token))
            throw failure(endpoint, Kind::NotSent,
                          QStringLiteral("The token is empty or holds characters a header cannot carry"));
        headers.append({QByteArrayLiteral("Authorization"), "Bearer " + token.toLatin1()});
    }
    std::optional<QByteArray> bytes;
    if (body) {
        // Compact dump without ASCII escaping; invalid UTF-8 in a string is replaced instead of
        // throwing.
        const std::string text = body->dump(-1, ' ', false, Json::error_handler_t::replace);
        bytes = QByteArray(text.data(), qsizetype(text.size()));
    }

    const ApiReply reply = co_await ApiNetworkAccess::instance().post(url, headers, bytes);
    // Any outcome other than a received reply becomes a Transport failure carrying the network's
    // error text.
    if (reply.outcome != ApiReply::Outcome::Received)
        throw failure(endpoint, Kind::Transport, reply.errorText);

    if (!endpoint.arrivalLine.isEmpty())
        Console::line(endpoint.arrivalLine);

    // 201 counts only when the endpoint accepts it; any other status, including any other 2xx, is
    // refused.
    const bool accepted = reply.status == 200 || (endpoint.acceptsCreated && reply.status == 201);
    if (!accepted) {
        const QString text = ResponseDecoder::decodeLenient(reply.body, reply.contentType);
        if (endpoint.failureBodyLine)
            Console::line(BodyRedactor::forConsole(text));
        if (endpoint.failureStatusLines) {
            Console::line(QStringLiteral("Response status: ") + QString::number(reply.status));
            Console::line(QStringLiteral("Response body: ") + BodyRedactor::forConsole(text));
        }
        // The body as the console may show it: the failure text ends up on the console too.
        const QString cause = endpoint.userDataFamily
            ? QStringLiteral("Failed to load user data. Status code: ") + QString::number(reply.status)
            : endpoint.prefix + QString::number(reply.status) + QStringLiteral(", ") + BodyRedactor::forConsole(text);
        // With the prefix "Failed to signup: ", status 404 and a body that redaction leaves as x,
        // the cause is "Failed to signup: 404, x"; user-data endpoints get a fixed text with only
        // the status.
        throw failure(endpoint, Kind::Status, cause, reply.status);
    }

    if (endpoint.successLine) {
        const QString text = ResponseDecoder::decodeLenient(reply.body, reply.contentType);
        Console::line(endpoint.successLinePrefix + BodyRedactor::forConsole(text));
    }
    try {
        co_return ResponseDecoder::decodeObject(reply.body, reply.contentType);
    } catch (const ResponseDecoder::Error &e) {
        // A ResponseDecoder::Error does not escape: its text becomes the cause of a Decoding
        // failure.
        throw failure(endpoint, Kind::Decoding, e.text());
    }
}
