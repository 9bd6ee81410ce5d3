#pragma once
// Turns a response body into the JSON object a request function delivers: decoded in the
// charset the response names (Latin-1 when it names none), parsed, and required to be an object.
// Pure and deterministic, so the fuzzer can drive it.
#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "common/Json.h"

class ResponseDecoder
{
public:
    // Deeper documents are refused: nothing the backend sends nests this far, and printing or
    // storing such a value would recurse that deep.
    static constexpr int maxDepth = 256;

    class Error : public std::runtime_error
    {
    public:
        explicit Error(const QString &text);
        QString text() const { return QString::fromUtf8(what()); }
    };

    // The body as text; throws Error when the bytes are not valid in the named charset.
    static QString decodeText(const QByteArray &body, const QByteArray &contentType);
    // The body decoded for a diagnostic line or failure text: never throws.
    static QString decodeLenient(const QByteArray &body, const QByteArray &contentType);
    // Parses JSON text; throws Error when it is not JSON or nests too deep.
    static Json parseJson(const QString &text);
    // decodeText + parseJson + the object check.
    static Json decodeObject(const QByteArray &body, const QByteArray &contentType);
    // The charset parameter of a Content-Type value, lower case; "" when none.
    static QByteArray charsetOf(const QByteArray &contentType);
};
