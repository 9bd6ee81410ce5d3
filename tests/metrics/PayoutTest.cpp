/*
 * Checks the pay-date countdown and the income text and progress. Each countdown row sets a
 * ManualClock to a fixed instant and installs it through ScopedClock for the rest of the test
 * function, which the test relies on for PayDate to see that instant.
 */
#include <QTest>

#include "TestRegistry.h"
#include "common/Clock.h"
#include "metrics/PayDate.h"
#include "metrics/Payout.h"

class PayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void daysLeftAndShare_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<double>("share");
        // Pay day is the 21st; days left count whole days until its midnight, so 14 hours before
        // gives 0 and a full day gives 1, and the share is 1 minus days left over the length of
        // the month of now, such as 29 / 31 on 22 March.
        QTest::newRow("pay day") << "2025-03-21T10:00:00" << 0 << 1.0;
        QTest::newRow("14 hours before") << "2025-03-20T10:00:00" << 0 << 1.0;
        QTest::newRow("a day before, midnight") << "2025-03-20T00:00:00" << 1 << 1 - 1.0 / 31;
        QTest::newRow("day after pay day") << "2025-03-22T10:00:00" << 29 << 1 - 29.0 / 31;
        QTest::newRow("December to January") << "2025-12-25T10:00:00" << 26 << 1 - 26.0 / 31;
        QTest::newRow("leap February") << "2024-02-01T10:00:00" << 19 << 1 - 19.0 / 29;
        QTest::newRow("first of a 31-day month") << "2025-03-01T00:00:00" << 20 << 1 - 20.0 / 31;
        QTest::newRow("last second before the pay day") << "2025-03-20T23:59:59" << 0 << 1.0;
    }
    void daysLeftAndShare()
    {
        QFETCH(QString, now);
        QFETCH(double, share);
        ManualClock clock(QDateTime::fromString(now, Qt::ISODate));
        ScopedClock scoped(clock);
        QTEST(PayDate::calculateDaysLeft(), "daysLeft");
        QCOMPARE(PayDate::calculatePercentLeft(), share);
    }

    void income_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("progress");
        QTest::newRow("nothing") << qint64(0) << "0.000" << 0.0;
        QTest::newRow("rounded") << qint64(1234567) << "1.235" << 0.01234567;
        // Micro-units become units with three decimals, 0.0625 rounding up to 0.063; progress is
        // units over 100, so 150 units give 1.5.
        QTest::newRow("exact half") << qint64(62500) << "0.063" << 0.000625;
        QTest::newRow("half way") << qint64(50000000) << "50.000" << 0.5;
        QTest::newRow("past the minimum") << qint64(150000000) << "150.000" << 1.5;
    }
    void income()
    {
        QFETCH(qint64, micros);
        QTEST(Payout::calculateResultAsString(micros), "text");
        QTEST(Payout::payoutProgress(micros), "progress");
    }
};

QUILLET_TEST(PayoutTest)
#include "PayoutTest.moc"
