/*
 * Checks the loading state that all four LoadingButton kinds share: a press calls the action with
 * a stop callback, and the button stays loading until stop or a time-out. Late or repeated stops
 * change nothing. Each test installs a ManualTimerSource through ScopedTimerSource, so time only
 * moves when the test calls advanceMs. make builds a button from the row's kind name, and some of
 * those names differ from the class they build.
 */
#include <QTest>
#include <memory>

#include "TestRegistry.h"
#include "common/ManualTimerSource.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/GradientButton.h"

class LoadingButtonTest : public QObject
{
    Q_OBJECT

    using Stop = LoadingButton::StopAction;

    // Maps a row name to a button class; any other name falls through to CardLinkButton, which the
    // CustomCardTextButton rows rely on. With withLoading false the button never enters loading.
    static std::unique_ptr<LoadingButton> make(const QString &kind, LoadingButton::PressAction action, bool withLoading = true)
    {
        const QList<QColor> blue = {Qt::blue, Qt::blue};
        if (kind == QLatin1String("ConfirmButton"))
            return std::make_unique<ConfirmButton>(QStringLiteral("ok"), action, blue, withLoading);
        if (kind == QLatin1String("CustomIconButton"))
            return std::make_unique<PillButton>(QStringLiteral("ok"), QStringLiteral("plus"), action, true, blue,
                                                      withLoading);
        if (kind == QLatin1String("simpleIconButton"))
            return std::make_unique<GradientButton>(QStringLiteral("ok"), QStringLiteral("2"), action, blue, withLoading);
        return std::make_unique<CardLinkButton>(QStringLiteral("ok"), action, QStringLiteral("plus"), true,
                                                      QColor(), QColor(), withLoading);
    }

private Q_SLOTS:
    void timeoutEndsLoading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("timeout");
        // ConfirmButton times out after 15000 ms, and the other kinds after 30000 ms.
        QTest::newRow("ConfirmButton") << "ConfirmButton" << 15000;
        QTest::newRow("CustomIconButton") << "CustomIconButton" << 30000;
        QTest::newRow("simpleIconButton") << "simpleIconButton" << 30000;
        QTest::newRow("CustomCardTextButton") << "CustomCardTextButton" << 30000;
    }
    void timeoutEndsLoading()
    {
        QFETCH(QString, kind);
        QFETCH(int, timeout);
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        Stop held;
        auto button = make(kind, [&](Stop stop) { held = stop; });
        QTest::mouseClick(button.get(), Qt::LeftButton);
        QVERIFY(button->isLoading());
        // One millisecond short of the time-out the button is still loading, and the last
        // millisecond ends it, which pins the exact length.
        timers.advanceMs(timeout - 1);
        QVERIFY(button->isLoading());
        timers.advanceMs(1);
        QVERIFY(!button->isLoading());
        // A stop that comes after the time-out changes nothing.
        held();
        QVERIFY(!button->isLoading());
    }

    void stopEndsLoadingOnce()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        Stop held;
        auto button = make(QStringLiteral("CustomIconButton"), [&](Stop stop) { held = stop; });
        button->press();
        QVERIFY(button->isLoading());
        held();
        QVERIFY(!button->isLoading());
        // Stopping also cancels the time-out, leaving no timer active.
        QCOMPARE(timers.activeCount(), 0);
        held();
        QVERIFY(!button->isLoading());
    }

    void pressWhileLoading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("calls");
        // Only ConfirmButton calls its action again while loading; the other kinds drop the second
        // press.
        QTest::newRow("ConfirmButton starts again") << "ConfirmButton" << 2;
        QTest::newRow("CustomIconButton ignores it") << "CustomIconButton" << 1;
        QTest::newRow("simpleIconButton ignores it") << "simpleIconButton" << 1;
        QTest::newRow("CustomCardTextButton ignores it") << "CustomCardTextButton" << 1;
    }
    void pressWhileLoading()
    {
        QFETCH(QString, kind);
        QFETCH(int, calls);
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        int called = 0;
        auto button = make(kind, [&](Stop) { ++called; });
        button->press();
        button->press();
        QCOMPARE(called, calls);
        QVERIFY(button->isLoading());
    }

    void confirmRepressGetsAFreshTimeout()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        QList<Stop> stops;
        auto button = make(QStringLiteral("ConfirmButton"), [&](Stop stop) { stops.append(stop); });
        button->press();
        // Timeline: first press at 0, second at 10000; at 20000 the first press's 15000 ms
        // time-out has passed, so the button still loading shows that the second press restarted
        // the timer.
        timers.advanceMs(10000);
        button->press();
        timers.advanceMs(10000); // 20 s after the first press, 10 s after the second
        QVERIFY(button->isLoading());
        stops.first()(); // the first press's stop no longer speaks for the button
        QVERIFY(button->isLoading());
        stops.last()();
        QVERIFY(!button->isLoading());
    }

    void withoutLoadingHandsANoOpStop()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        int called = 0;
        auto button = make(QStringLiteral("ConfirmButton"), [&](Stop stop) {
            ++called;
            stop();
        }, false);
        button->press();
        button->press();
        QCOMPARE(called, 2);
        // Without loading, every press reaches the action and no timer is ever started.
        QVERIFY(!button->isLoading());
        QCOMPARE(timers.activeCount(), 0);
    }

    void stopAfterTheButtonIsGoneIsHarmless()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        Stop held;
        auto button = make(QStringLiteral("simpleIconButton"), [&](Stop stop) { held = stop; });
        button->press();
        // The button is destroyed while its stop is held and its timer is pending, so calling stop
        // and letting 60000 ms pass must not reach the deleted button.
        button.reset();
        held();
        timers.advanceMs(60000);
    }
};

QUILLET_TEST(LoadingButtonTest)
#include "LoadingButtonTest.moc"
