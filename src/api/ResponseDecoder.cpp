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

} // namespace

ResponseDecoder::Error::Error(const QString &text) : std::runtime_error(text.toStdString()) {}

QByteArray ResponseDecoder::charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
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
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder(body);
    }
    return QString::fromLatin1(body);
}

Json ResponseDecoder::parseJson(const QString &text)
{
    const std::string utf8 = JsonText::toStd(text);
    bool tooDeep = false;
    const Json::parser_callback_t guard = [&tooDeep](int depth, nlohmann::detail::parse_event_t, Json &) {
        if (depth > maxDepth) {
            tooDeep = true;
            throw std::length_error("depth");
        }
        return true;
    };
    try {
        return Json::parse(utf8, guard);
    } catch (const Json::exception &e) {
        // A syntax error, or a number no double can hold.
        std::string detail = e.what();
        const auto close = detail.find("] ");
        if (detail.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            detail.erase(0, close + 2);
        throw Error(QStringLiteral("The response body is not JSON: ") + QString::fromStdString(detail));
    } catch (const std::length_error &) {
        if (!tooDeep)
            throw;
        throw Error(QStringLiteral("The response body nests deeper than %1 levels").arg(maxDepth));
    }
}

Json ResponseDecoder::decodeObject(const QByteArray &body, const QByteArray &contentType)
{
    Json value = parseJson(decodeText(body, contentType));
    if (!value.is_object())
        throw Error(QStringLiteral("The response is not a JSON object but ") + typeName(value));
    return value;
}
