/*
 * Runs the command-line tool as a separate process and checks its metrics, format and payout
 * commands through the JSON on stdout, the exit code and the error text on stderr. Input files are
 * written into a temporary directory owned by the test object, so files made in a _data function
 * still exist when the matching test function runs the tool.
 */
#include <QFile>
#include <QProcess>
#include <QTest>
#include <nlohmann/json.hpp>

#include "TempDataDir.h"
#include "TestRegistry.h"
#include "common/Json.h"

namespace {

struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts the tool at the build-time path QUILLET_CLI_PATH and waits up to 60 seconds before
// collecting exit code, stdout and stderr.
Result cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(QUILLET_CLI_PATH), args);
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// Dumps with no indent, giving one-line JSON, so tests can compare exact text including number
// forms such as 1500000.0.
QString text(const Json &value)
{
    return QString::fromStdString(value.dump());
}

// Keys come back in the object's iteration order, so comparing against a list checks both which
// keys the tool writes and their order.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

} // namespace

class MetricsCliTest : public QObject
{
    Q_OBJECT

private:
    TempDataDir m_dir;

    // Truncates any earlier file of the same name and returns the full path, ready to pass on the
    // command line.
    QString writeFile(const QString &name, const QByteArray &text)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return f.fileName();
    }

private Q_SLOTS:
    void metricsPrintsEveryResult()
    {
        // One row is dated on the reference day and one the day before; the second row's earnings
        // are a string, which must still be read as a number.
        const QString rows = writeFile(QStringLiteral("rows.json"), R"([
            {"DATE": "20240301", "AD_UNIT": "u1", "CLICKS": 10, "ESTIMATED_EARNINGS": 1500000},
            {"DATE": "20240229", "AD_UNIT": "u2", "CLICKS": 8, "ESTIMATED_EARNINGS": "250000"}])");
        const Result whole = cli({"metrics", rows, "20240301"});
        QCOMPARE(whole.exitCode, 0);
        const Json out = Json::parse(whole.out.toStdString());
        QCOMPARE(keysOf(out), (std::vector<std::string>{"adMetrics", "low", "top", "middle", "chart", "figures"}));
        QCOMPARE(out["adMetrics"]["earnings"].size(), size_t(28));
        // Both rows fall in the last 7 days, so the total is 1500000 + 250000.
        QCOMPARE(out["top"]["last7DaysEarnings"].get<double>(), 1750000.0);
        // The today pair compares the two newest rows, 10 against 8: a difference of 2, written as
        // an integer, and 2 / 8 = 25.00%.
        QCOMPARE(text(out["chart"]["todayClicks"]), QStringLiteral(R"(["2","25.00%"])"));
        // Over 7 days all 18 clicks are current and none previous; this pair writes 18.0 with a
        // decimal, and a zero previous total gives 0.00%.
        QCOMPARE(text(out["chart"]["last7DaysClicks"]), QStringLiteral(R"(["18.0","0.00%"])"));
        QCOMPARE(out["figures"].size(), size_t(20));
        // The first figure is today's earnings: one spot at x = 1 holding the 1500000 micro-units
        // of the reference day.
        QCOMPARE(text(out["figures"][0]["currentSpots"]), QStringLiteral("[[1,1500000.0]]"));

        const Result unit = cli({"metrics", rows, "20240301", "--ad-unit", "u2"});
        QCOMPARE(unit.exitCode, 0);
        const Json unitOut = Json::parse(unit.out.toStdString());
        // Filtering to u2 leaves only its 8 clicks in the 7-day pair, yet the figures list is
        // identical to the unfiltered run, so --ad-unit does not reach the figures.
        QCOMPARE(text(unitOut["chart"]["last7DaysClicks"]), QStringLiteral(R"(["8.0","0.00%"])"));
        QCOMPARE(text(unitOut["figures"]), text(out["figures"]));
    }

    void formatAndPayout()
    {
        const Result f = cli({"format", "EARNINGS", "1234567"});
        QCOMPARE(f.exitCode, 0);
        QCOMPARE(text(Json::parse(f.out.toStdString())), QStringLiteral(R"({"text":"1.235$"})"));

        // Pay day falls on the 21st; from 22 March 10:00 there are 29 whole days left, the share
        // uses March's 31 days, and 150000000 micro-units give 150.000, which is 1.5 times the 100
        // that progress counts against.
        const Result p = cli({"payout", "--now", "2025-03-22T10:00:00", "--income", "150000000"});
        QCOMPARE(p.exitCode, 0);
        const Json out = Json::parse(p.out.toStdString());
        QCOMPARE(keysOf(out), (std::vector<std::string>{"daysLeft", "percentLeft", "income", "progress"}));
        QCOMPARE(out["daysLeft"].get<int>(), 29);
        QCOMPARE(out["percentLeft"].get<double>(), 1 - 29.0 / 31);
        QCOMPARE(out["income"].get<std::string>(), std::string("150.000"));
        QCOMPARE(out["progress"].get<double>(), 1.5);
    }

    void badInputFailsClearly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString notJson = writeFile(QStringLiteral("bad.json"), "[{");
        const QString notList = writeFile(QStringLiteral("object.json"), "{}");
        // Each row expects a non-zero exit, nothing on stdout and this substring on stderr.
        QTest::newRow("missing file") << QStringList{"metrics", m_dir.filePath("none.json"), "20240301"} << "cannot read";
        QTest::newRow("not JSON") << QStringList{"metrics", notJson, "20240301"} << "not valid JSON";
        QTest::newRow("not a list") << QStringList{"metrics", notList, "20240301"} << "JSON array";
        QTest::newRow("bad reference date") << QStringList{"metrics", notList, "2024-03-01"} << "YYYYMMDD";
        // 30 February has the right layout but is not a real date, and is still rejected.
        QTest::newRow("bad instant") << QStringList{"payout", "--now", "2025-02-30T10:00:00"} << "YYYY-MM-DDTHH:MM:SS";
        QTest::newRow("bad income") << QStringList{"payout", "--now", "2025-03-01T10:00:00", "--income", "1.5"}
                                    << "whole number";
        QTest::newRow("format needs two words") << QStringList{"format", "EARNINGS"} << "usage";
    }
    void badInputFailsClearly()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = cli(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    }
};

QUILLET_TEST(MetricsCliTest)
#include "MetricsCliTest.moc"
