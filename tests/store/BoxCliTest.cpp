#include <QFile>
#include <QProcess>
#include <QTest>
#include <nlohmann/json.hpp>

#include "AwaitTask.h"
#include "TempDataDir.h"
#include "TestRegistry.h"
#include "store/Box.h"
#include "store/BoxCodec.h"

namespace {

struct Run
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUILLET_CLI_PATH), QStringList{QStringLiteral("box")} + args);
    p.waitForFinished(30000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class BoxCliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dumpShowsEveryTypeInIndexOrder()
    {
        TempDataDir tmp;
        std::string file;
        const std::vector<std::pair<BoxKey, BoxValue>> entries = {
            {"z", BoxValue::fromReal(2.0)},
            {"m", BoxValue::fromMap({{BoxValue::fromInt(1), BoxValue::fromText("one")}})},
            {"o", BoxValue::fromJson(Json::parse(R"({"k": [true, null]})"))},
            {"d", BoxValue::fromDate(1700000000000.0)},
            {"u", BoxValue::fromDateUtc(5.0, true)},
            {"b", BoxValue::fromBigInt("123456789012345678901234567890")},
            {"t", BoxValue::fromTextList({"a"})},
            {9u, BoxValue::fromInt(-3)},
            {"gone", BoxValue()},
        };
        for (const auto &[key, value] : entries)
            BoxCodec::appendFrame(file, key, &value);
        BoxCodec::appendFrame(file, "gone", nullptr);
        file += "torn";
        QFile f(tmp.filePath(QStringLiteral("data.qbox")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.data(), qint64(file.size()));
        f.close();

        const Run r = cli({QStringLiteral("dump"), tmp.path(), QStringLiteral("DATA")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray(R"({"key":9,"type":1,"value":-3}
{"key":"b","type":17,"value":{"$bigint":"123456789012345678901234567890"}}
{"key":"d","type":16,"value":{"$date":1700000000000}}
{"key":"m","type":11,"value":[[1,"one"]]}
{"key":"o","type":11,"value":{"k":[true,null]}}
{"key":"t","type":9,"value":["a"]}
{"key":"u","type":18,"value":{"$date":5,"utc":true}}
{"key":"z","type":2,"value":2.0}
)"));
        QVERIFY(r.err.contains("Recovering corrupted box."));
    }

    void writesAndMaintenance()
    {
        TempDataDir tmp;
        const QString d = tmp.path();
        const QString n = QStringLiteral("data");
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("7"), QStringLiteral(R"(["a", 1.5])")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("name"), QStringLiteral(R"("x")")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("put"), d, n, QStringLiteral("name"), QStringLiteral(R"("y")")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("delete"), d, n, QStringLiteral("7")}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("dump"), d, n}).out, QByteArray("{\"key\":\"name\",\"type\":4,\"value\":\"y\"}\n"));
        const QByteArray before = cli({QStringLiteral("stats"), d, n}).out;
        QVERIFY2(before.startsWith(R"({"live":1,"dead":2,"bytes":)"), before.constData());
        QCOMPARE(cli({QStringLiteral("compact"), d, n}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("stats"), d, n}).out, QByteArray(R"({"live":1,"dead":0,"bytes":20})" "\n"));
        QCOMPARE(cli({QStringLiteral("clear"), d, n}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("stats"), d, n}).out, QByteArray(R"({"live":0,"dead":0,"bytes":0})" "\n"));

        const Run bad = cli({QStringLiteral("put"), d, n, QStringLiteral("k"), QStringLiteral("{oops")});
        QVERIFY(bad.exitCode != 0);
        QVERIFY(bad.out.isEmpty());
    }

    void lockedBoxIsRefused()
    {
        TempDataDir tmp;
        Box holder(tmp.path(), QStringLiteral("data"), BoxFileSystem::native());
        holder.startOpening();
        awaitTask(holder.ready());
        const Run r = cli({QStringLiteral("put"), tmp.path(), QStringLiteral("data"), QStringLiteral("k"), QStringLiteral("1")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("in use by another running program"), r.err.constData());
        QCOMPARE(holder.size(), size_t(0));
    }
};

QUILLET_TEST(BoxCliTest)
#include "BoxCliTest.moc"
