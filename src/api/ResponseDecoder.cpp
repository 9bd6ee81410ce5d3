/*
 * Turns response bytes into a JSON object in three steps. decodeText picks the charset from the
 * Content-Type via charsetOf, parseJson runs the SAX parser into DepthLimitedDom, and decodeObject
 * checks that the result is an object. Every failure on that path is raised as
 * ResponseDecoder::Error with a readable text. decodeLenient is a separate path for diagnostics
 * that never throws.
 */
#include "api/ResponseDecoder.h"

#include <QList>
#include <QStringDecoder>
#include <nlohmann/json.hpp>

#include "common/JsonText.h"

namespace {

QString typeName(const Json &value)
{
    return QString::fromLatin1(value.type_name());
}

// The plain document builder, refusing anything nested deeper than the limit as it reads. (The
// parser's callback form would do the same, but it searches the enclosing list for dropped
// values after every object: quadratic in a list of thousands of statistics rows.)
class DepthLimitedDom : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    // Once the limit is passed, inside() throws rather than returning false, so the parse stops at
    // once. parseJson tells this apart from other length_error throws by tooDeep.
    DepthLimitedDom(Json &result, int limit) : Base(result, true), m_limit(limit) {}

    bool null() { return inside() && Base::null(); }
    bool boolean(bool value) { return inside() && Base::boolean(value); }
    bool number_integer(Json::number_integer_t value) { return inside() && Base::number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return inside() && Base::number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t &text)
    {
        return inside() && Base::number_float(value, text);
    }
    bool string(Json::string_t &value) { return inside() && Base::string(value); }
    bool binary(Json::binary_t &value) { return inside() && Base::binary(value); }
    bool key(Json::string_t &value) { return inside() && Base::key(value); }
    bool start_object(std::size_t size)
    {
        // The depth check runs before the count rises, so a container is refused when more than
        // the limit are already open around it. With a limit of 256, 257 nested empty lists pass,
        // while a number inside 257 lists throws.
        inside();
        ++m_open;
        return Base::start_object(size);
    }
    bool end_object()
    {
        // Closing adds no value, so it needs no check and only lowers the count.
        --m_open;
        return Base::end_object();
    }
    bool start_array(std::size_t size)
    {
        inside();
        ++m_open;
        return Base::start_array(size);
    }
    bool end_array()
    {
        --m_open;
        return Base::end_array();
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    int m_limit;
    int m_open = 0; // lists and objects open around the next value
    bool m_tooDeep = false;
    bool inside()
    {
        if (m_open > m_limit) {
            m_tooDeep = true;
            throw std::length_error("depth");
        }
        return true;
    }
};

} // namespace

ResponseDecoder::Error::Error(const QString &text) : std::runtime_error(text.toStdString()) {}

QByteArray ResponseDecoder::charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // The scan starts at 1 to skip the media type, and the first charset parameter wins:
    // application/json; Charset="UTF-8" gives utf-8.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts.at(i).trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.toLower();
    }
    return {};
}

QString ResponseDecoder::decodeText(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (charset.isEmpty())
        return QString::fromLatin1(body);
    // Stateless keeps no partial sequence between calls, so bytes cut off at the end count as an
    // error below.
    QStringDecoder decoder(charset.constData(), QStringDecoder::Flag::Stateless);
    // An unknown charset reads as Latin-1, like a response that names none.
    if (!decoder.isValid())
        return QString::fromLatin1(body);
    QString text = decoder(body);
    if (decoder.hasError())
        throw Error(QStringLiteral("The response body is not valid %1 text")
                        .arg(QString::fromLatin1(charset)));
    return text;
}

QString ResponseDecoder::decodeLenient(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        // No error check follows, so invalid bytes never stop this path. An absent or unknown
        // charset falls back to Latin-1.
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder(body);
    }
    return QString::fromLatin1(body);
}

Json ResponseDecoder::parseJson(const QString &text)
{
    // The parser reads UTF-8 bytes, so the decoded text is converted back before parsing.
    const std::string utf8 = JsonText::toStd(text);
    Json result;
    DepthLimitedDom builder(result, maxDepth);
    try {
        if (!Json::sax_parse(utf8, &builder))
            throw Error(QStringLiteral("The response body is not JSON"));
        return result;
    } catch (const Json::exception &e) {
        // A syntax error, or a number no double can hold.
        std::string detail = e.what();
        const auto close = detail.find("] ");
        // Only a text that starts with the library's bracketed tag is trimmed:
        // "[json.exception.x.y] text" becomes "text", and any other text stays whole.
        if (detail.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            detail.erase(0, close + 2);
        throw Error(QStringLiteral("The response body is not JSON: ") + QString::fromStdString(detail));
    } catch (const std::length_error &) {
        // A length_error raised anywhere other than the depth check is passed on, not turned into
        // a decoding error.
        if (!builder.tooDeep())
            throw;
        throw Error(QStringLiteral("The response body nests deeper than %1 levels").arg(maxDepth));
    }
}

Json ResponseDecoder::decodeObject(const QByteArray &body, const QByteArray &contentType)
{
    Json value = parseJson(decodeText(body, contentType));
    // A valid document that is not an object is refused by its type: the body [1,2] gives "... not
    // a JSON object but array".
    if (!value.is_object())
        throw Error(QStringLiteral("The response is not a JSON object but ") + typeName(value));
    return value;
}
