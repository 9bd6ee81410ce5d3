#include <QFontDatabase>
#include <QObject>
#include <QTest>
#include <QTimer>

#include "TestRegistry.h"
#include "viewkit/Fonts.h"

class FontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fonts made aside take one pass each and leave nothing running; a context that goes first
    // takes the rest of the work with it.
    void preparingAsideEndsByItself()
    {
        QObject context;
        Fonts::prepareAside(&context, {Fonts::abeezee(17, 700), Fonts::capriola(23), Fonts::standard(11)});
        QCOMPARE(context.findChildren<QTimer *>().size(), 1);
        QTRY_COMPARE(context.findChildren<QTimer *>().size(), 0);

        auto *going = new QObject;
        Fonts::prepareAside(going, {Fonts::abeezee(9), Fonts::abeezee(10), Fonts::abeezee(11)});
        delete going;
        QTest::qWait(20); // nothing left to run on a context that is gone
        Fonts::prepareAside(nullptr, {Fonts::abeezee(12)});
        Fonts::prepareAside(&context, {});
        QCOMPARE(context.findChildren<QTimer *>().size(), 0);
    }
};

QUILLET_TEST(FontsTest)
#include "FontsTest.moc"
