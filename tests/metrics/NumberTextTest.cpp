/*
 * Pins the exact text NumberText produces for doubles and which strings it accepts as numbers.
 * shortest is also fed back through parseDecimal, so each of its outputs must read back as the
 * identical double; fixed, parseDecimal and parseInteger are checked on their own rows.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "TestRegistry.h"
#include "metrics/NumberText.h"

class NumberTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Whole values keep a .0 so they still read as reals, and fractions use the fewest digits
        // that give back the same double, as with 0.1 + 0.2.
        QTest::newRow("whole keeps .0") << 12.0 << "12.0";
        QTest::newRow("negative whole") << -3.0 << "-3.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("fraction") << 2.5 << "2.5";
        // Plain notation covers magnitudes from 1e-6 up to but not including 1e21; outside that
        // range the exponent form is used, with an explicit + for large exponents and no .0 on the
        // mantissa.
        QTest::newRow("below 1e21 stays plain") << 1e20 << "100000000000000000000.0";
        QTest::newRow("1e21 goes exponent") << 1e21 << "1e+21";
        QTest::newRow("large with digits") << 1.5e300 << "1.5e+300";
        QTest::newRow("1e-6 stays plain") << 1e-6 << "0.000001";
        QTest::newRow("below 1e-6 goes exponent") << 1e-7 << "1e-7";
        QTest::newRow("small with digits") << -1.25e-8 << "-1.25e-8";
    }
    void shortest()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(NumberText::shortest(value)), text);
        // The round trip must be exact, so shortest can never drop a digit the double needs.
        QCOMPARE(NumberText::parseDecimal(NumberText::shortest(value)).value(), value);
    }

    void fixed_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Rounding works on the double's exact binary value, halves going away from zero: 0.125 is
        // exact and gives 0.13, while 1.005 is stored a little below 1.005 and gives 1.00.
        QTest::newRow("exact half up") << 0.125 << 2 << "0.13";
        QTest::newRow("exact half away from zero") << -0.125 << 2 << "-0.13";
        QTest::newRow("half to whole") << 2.5 << 0 << "3";
        QTest::newRow("half carries") << 9.5 << 0 << "10";
        QTest::newRow("binary just below half") << 1.005 << 2 << "1.00";
        QTest::newRow("binary just above half") << 1.05 << 1 << "1.1";
        QTest::newRow("padding") << 1.0 << 3 << "1.000";
        // A negative value that rounds to zero prints without a minus sign.
        QTest::newRow("rounds to zero loses sign") << -0.0001 << 3 << "0.000";
        // Values too large for plain digits fall back to the shortest form and ignore the decimals
        // asked for.
        QTest::newRow("large falls back") << 1e21 << 2 << "1e+21";
    }
    void fixed()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(NumberText::fixed(value, decimals)), text);
    }

    void parseDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "12" << true << 12.0;
        // Blanks around the number, a leading + and a missing leading zero are all accepted.
        QTest::newRow("blanks around") << " 12 " << true << 12.0;
        QTest::newRow("signed fraction") << "+1.5" << true << 1.5;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("negative") << "-0.25" << true << -0.25;
        QTest::newRow("word") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("dots") << "..." << false << 0.0;
        // Only plain decimal notation is read: infinity and nan words, hex, a decimal comma, an
        // exponent with no digits and values beyond the double range all give no value.
        QTest::newRow("infinity word") << "inf" << false << 0.0;
        QTest::newRow("nan word") << "nan" << false << 0.0;
        QTest::newRow("hex") << "0x10" << false << 0.0;
        QTest::newRow("comma") << "1,5" << false << 0.0;
        QTest::newRow("overflow") << "1e400" << false << 0.0;
        QTest::newRow("bare exponent") << "1e" << false << 0.0;
    }
    void parseDecimal()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const auto parsed = NumberText::parseDecimal(text.toStdString());
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }

    void parseInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "12" << true << qint64(12);
        QTest::newRow("signed") << "-12" << true << qint64(-12);
        QTest::newRow("plus") << "+7" << true << qint64(7);
        // Anything with a point or exponent is refused, even 3.0 whose value is whole.
        QTest::newRow("fraction") << "12.5" << false << qint64(0);
        QTest::newRow("whole real") << "3.0" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        // The full qint64 range is accepted, down to the smallest value whose magnitude is one
        // past the largest; a positive value one past the largest is refused.
        QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("too large") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
    }
    void parseInteger()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(qint64, value);
        const auto parsed = NumberText::parseInteger(text.toStdString());
        QCOMPARE(parsed.has_value(), readable);
        if (readable)
            QCOMPARE(*parsed, value);
    }
};

QUILLET_TEST(NumberTextTest)
#include "NumberTextTest.moc"
