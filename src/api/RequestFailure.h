#pragma once
// The one failure of a request function. Its text is what the caller writes to the console;
// the kind keeps transport, HTTP status and decoding failures apart for the code that cares.
#include <QByteArray>
#include <QString>
#include <exception>

class RequestFailure : public std::exception
{
public:
    enum class Kind {
        Transport, // no answer: refused, TLS, redirect to another origin, time-out, body too large
        Status,    // an HTTP status the endpoint does not accept
        Decoding,  // the body is not a JSON object in the charset it names
        NotSent,   // refused before sending: bad base URL, incomplete configuration, bad argument
    };

    // The two wrappings of the protocol: "Error occurred: " + cause for most endpoints,
    // "Error fetching user data: " + cause for the user record and verification endpoints.
    static RequestFailure wrapped(Kind kind, const QString &cause, int status = 0);
    static RequestFailure wrappedUserData(Kind kind, const QString &cause, int status = 0);

    Kind kind() const { return m_kind; }
    // The HTTP status for Kind::Status, otherwise 0.
    int status() const { return m_status; }
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    RequestFailure(Kind kind, QString text, int status);
    Kind m_kind;
    int m_status;
    QString m_text;
    QByteArray m_utf8;
};
