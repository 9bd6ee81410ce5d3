// The age line of the statistics views: the time the data came, the day when it is not today's,
// ", offline" for kept data, and the report's day boundary always.
#include <QTest>

#include "TestRegistry.h"
#include "viewkit/DataAge.h"

class DataAgeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysWhenTheDataCame_data()
    {
        QTest::addColumn<QDateTime>("received");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("text");
        const QDateTime now(QDate(2026, 3, 10), QTime(16, 30));
        QTest::newRow("fresh") << QDateTime(now.date(), QTime(14, 5)) << false
                               << "as of 14:05 · days as reported by the ad network";
        QTest::newRow("kept, offline") << QDateTime(now.date(), QTime(9, 0)) << true
                                       << "as of 09:00, offline · days as reported by the ad network";
        QTest::newRow("kept from an earlier day") << QDateTime(QDate(2026, 3, 9), QTime(23, 55)) << true
                                                  << "as of 9 Mar, 23:55, offline · days as reported by the ad network";
        QTest::newRow("nothing yet") << QDateTime() << false << "days as reported by the ad network";
    }
    void saysWhenTheDataCame()
    {
        QFETCH(QDateTime, received);
        QFETCH(bool, offline);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 10), QTime(16, 30));
        QCOMPARE(DataAge::textFor(received.isValid() ? received.toMSecsSinceEpoch() : 0, offline, now), text);
    }
};

QUILLET_TEST(DataAgeTest)
#include "DataAgeTest.moc"
