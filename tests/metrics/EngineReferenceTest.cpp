/*
 * Compares the one-pass metrics engine with a reference computation over the same report rows, for
 * several reference days, including ones outside the data and one that is not a date. Both come
 * from MetricsRuns. Each is fed generated rows plus a few hand-made odd rows, and an ad unit list
 * that also names units with unusual rows or none. Every result key the reference produces must
 * serialize to the same JSON text from the engine, so a difference in the last bit fails.
 */
#include <QTest>
#include <algorithm>
#include <random>
#include <nlohmann/json.hpp>

#include "MetricsRuns.h"
#include "ReportFixture.h"
#include "TestRegistry.h"

// The one-pass engine must give what the straightforward scans give, to the last bit.
class EngineReferenceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameResultsAsReference_data()
    {
        QTest::addColumn<QString>("referenceDate");
        QTest::addColumn<bool>("shuffled");
        QTest::newRow("last day of the data") << "20240310" << false;
        QTest::newRow("inside the data, rows after R") << "20240215" << false;
        QTest::newRow("before the data") << "20231001" << false;
        QTest::newRow("after the data") << "20240601" << false;
        QTest::newRow("not a date") << "abc" << false;
        // Days interleaved: every window must still add its rows in list order.
        QTest::newRow("rows out of day order") << "20240310" << true;
        QTest::newRow("rows out of day order, the odd date") << "abc" << true;
    }
    void sameResultsAsReference()
    {
        QFETCH(QString, referenceDate);
        Json rows = MetricsRuns::generateRows(QStringLiteral("20240310"), 90, 4, 7);
        // Oddities the generator does not make: unknown units, odd values, ties, non-objects.
        rows.push_back(ReportFixture::parse(QStringLiteral(
            R"({"DATE": "20240215", "AD_UNIT": "other", "CLICKS": "1e2", "SHOW_RATE": 1, "ESTIMATED_EARNINGS": 1.5})")));
        rows.push_back(ReportFixture::parse(QStringLiteral(R"({"DATE": "abc", "AD_UNIT": 7, "CLICKS": 5})")));
        rows.push_back(Json(42));
        QFETCH(bool, shuffled);
        if (shuffled) {
            std::vector<Json> list(rows.begin(), rows.end());
            // A fixed seed keeps the shuffled order the same on every run, so a failure can be
            // reproduced.
            std::shuffle(list.begin(), list.end(), std::mt19937(11));
            rows = Json(list);
        }
        QStringList units = MetricsRuns::adUnitIds(4);
        // Adds the odd rows' units as text, plus one unit that has no rows at all.
        units << QStringLiteral("other") << QStringLiteral("7") << QStringLiteral("missing");

        const Json engine = MetricsRuns::runEngine(rows, referenceDate, units);
        const Json reference = MetricsRuns::runReference(rows, referenceDate, units);
        // Only the reference's keys are checked; at() throws if the engine lacks one.
        for (auto it = reference.begin(); it != reference.end(); ++it)
            QVERIFY2(engine.at(it.key()).dump() == it.value().dump(), it.key().c_str());
    }
};

QUILLET_TEST(EngineReferenceTest)
#include "EngineReferenceTest.moc"
