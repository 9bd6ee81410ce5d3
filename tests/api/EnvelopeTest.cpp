// How the envelope reads "code" and "msg".
#include <QTest>
#include <nlohmann/json.hpp>

#include "TestRegistry.h"
#include "api/Envelope.h"

// Registers the optional type with Qt's meta-type system so that it can serve as a QTest data
// column.
Q_DECLARE_METATYPE(std::optional<QString>)

class EnvelopeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsCode_data();
    void readsCode();
    void readsMsg_data();
    void readsMsg();
};

void EnvelopeTest::readsCode_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<qint64>("code");
    // Only a JSON integer, or text holding a decimal integer with an optional sign and surrounding
    // whitespace, yields a code. Reals, hex, booleans, null, a missing key and out-of-range values
    // all give 0.
    QTest::newRow("integer") << R"({"code": 200})" << qint64(200);
    QTest::newRow("text") << R"({"code": "200"})" << qint64(200);
    QTest::newRow("text with spaces") << R"({"code": "  200 \n"})" << qint64(200);
    QTest::newRow("signed text") << R"({"code": "+200"})" << qint64(200);
    QTest::newRow("negative text") << R"({"code": "-3"})" << qint64(-3);
    QTest::newRow("real") << R"({"code": 200.0})" << qint64(0);
    QTest::newRow("real text") << R"({"code": "200.0"})" << qint64(0);
    QTest::newRow("not a number") << R"({"code": "abc"})" << qint64(0);
    QTest::newRow("empty text") << R"({"code": ""})" << qint64(0);
    QTest::newRow("sign only") << R"({"code": "-"})" << qint64(0);
    QTest::newRow("hex text") << R"({"code": "0xC8"})" << qint64(0);
    QTest::newRow("null") << R"({"code": null})" << qint64(0);
    QTest::newRow("missing") << R"({"msg": "x"})" << qint64(0);
    QTest::newRow("boolean") << R"({"code": true})" << qint64(0);
    // 18446744073709551615 is 2^64 − 1, above the qint64 maximum, so it reads as 0.
    QTest::newRow("above 64 bits") << R"({"code": 18446744073709551615})" << qint64(0);
    // This is 2^63, one past the qint64 maximum, so the text form also reads as 0. The next row
    // shows the maximum itself is kept.
    QTest::newRow("text above 64 bits") << R"({"code": "9223372036854775808"})" << qint64(0);
    QTest::newRow("largest") << R"({"code": 9223372036854775807})" << qint64(9223372036854775807);
}

void EnvelopeTest::readsCode()
{
    QFETCH(QString, response);
    QFETCH(qint64, code);
    QCOMPARE(Envelope::fromJson(Json::parse(response.toStdString())).code, code);
}

void EnvelopeTest::readsMsg_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("msgMap"); // compact JSON, "" when absent
    QTest::addColumn<std::optional<QString>>("msgText");
    const std::optional<QString> none;
    // An object, or text that parses as a JSON object, becomes the map. Text with a leading space
    // is not treated as an object.
    QTest::newRow("object") << R"({"msg": {"token": "t"}})" << R"({"token":"t"})" << none;
    QTest::newRow("object as text") << R"({"msg": "{\"token\": \"t\"}"})" << R"({"token":"t"})" << none;
    QTest::newRow("empty object as text") << R"({"msg": "{}"})" << "{}" << none;
    QTest::newRow("braces but not JSON") << R"({"msg": "{not json}"})" << "" << std::optional(QStringLiteral("{not json}"));
    QTest::newRow("leading space") << R"({"msg": " {}"})" << "" << std::optional(QStringLiteral(" {}"));
    QTest::newRow("plain text") << R"({"msg": "credentials not found"})" << ""
                                << std::optional(QStringLiteral("credentials not found"));
    // Numbers, booleans and arrays become msgText as their compact JSON form, for example [1,"a"].
    QTest::newRow("number") << R"({"msg": 42})" << "" << std::optional(QStringLiteral("42"));
    QTest::newRow("list") << R"({"msg": [1, "a"]})" << "" << std::optional(QStringLiteral(R"([1,"a"])"));
    QTest::newRow("boolean") << R"({"msg": false})" << "" << std::optional(QStringLiteral("false"));
    // Empty text is kept as an empty string, which is distinct from no msgText at all.
    QTest::newRow("empty text") << R"({"msg": ""})" << "" << std::optional(QString(""));
    // Null and a missing msg give neither a map nor text.
    QTest::newRow("null") << R"({"msg": null})" << "" << none;
    QTest::newRow("missing") << R"({"code": 200})" << "" << none;
    QTest::newRow("status of any type is ignored") << R"({"status": {"a": 1}, "msg": "x"})" << ""
                                                   << std::optional(QStringLiteral("x"));
}

void EnvelopeTest::readsMsg()
{
    QFETCH(QString, response);
    QFETCH(QString, msgMap);
    QFETCH(std::optional<QString>, msgText);
    const Envelope envelope = Envelope::fromJson(Json::parse(response.toStdString()));
    // An empty expected map means hasMsgMap must be false. Otherwise its compact dump must match
    // exactly.
    QCOMPARE(envelope.hasMsgMap(), !msgMap.isEmpty());
    if (envelope.hasMsgMap())
        QCOMPARE(QString::fromStdString(envelope.msgMap().dump()), msgMap);
    QCOMPARE(envelope.msgText, msgText);
}

QUILLET_TEST(EnvelopeTest)
#include "EnvelopeTest.moc"
