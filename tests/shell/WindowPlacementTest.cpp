/*
 * Checks where the main window goes: a first window on a given available area, a remembered size
 * and position fitted back onto a screen, and the size, position and maximised state surviving a
 * round trip through an INI settings file. Each data row pairs the input with the exact rectangle
 * the placement code must return.
 */
#include <QSettings>
#include <QTest>
#include <QWidget>

#include "TempDataDir.h"
#include "TestRegistry.h"
#include "shell/WindowPlacement.h"

// Lets the Saved struct travel in QTest data columns and QFETCH, which need a registered metatype.
Q_DECLARE_METATYPE(WindowPlacement::Saved)

class WindowPlacementTest : public QObject
{
    Q_OBJECT

    const QSize minimum{480, 350};

private Q_SLOTS:
    // The first window is about 1280 × 800, centred, and never beyond the available area.
    void firstWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        // Centred: x = (1920 - 1280) / 2 = 320, y = (1040 - 800) / 2 = 120.
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1040) << QRect(320, 120, 1280, 800);
        // Height is cut to the 736 available and y starts below the panel at 32; x = (1366 - 1280)
        // / 2 = 43.
        QTest::newRow("laptop under a panel") << QRect(0, 32, 1366, 736) << QRect(43, 32, 1280, 736);
        QTest::newRow("small screen") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
        // Centring is relative to the area's own origin, so a screen at x = 1920 gives x = 1920 +
        // (2560 - 1280) / 2.
        QTest::newRow("second screen") << QRect(1920, 0, 2560, 1400) << QRect(1920 + 640, 300, 1280, 800);
    }
    void firstWindowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::firstGeometry(available, minimum), expected);
    }

    // A remembered place comes back as it was, cut to a smaller screen and moved back onto it.
    void rememberedPlaceFitsTheScreen_data()
    {
        QTest::addColumn<WindowPlacement::Saved>("saved");
        QTest::addColumn<QRect>("expected");
        const QRect available(0, 0, 1920, 1040);
        QTest::newRow("as left") << WindowPlacement::Saved{{1000, 700}, {100, 50}, false} << QRect(100, 50, 1000, 700);
        QTest::newRow("bigger than the screen now")
            << WindowPlacement::Saved{{2560, 1400}, {0, 0}, false} << QRect(0, 0, 1920, 1040);
        // Moved left until its right edge meets the screen's: 1920 - 1000 = 920; y stays.
        QTest::newRow("off to the right") << WindowPlacement::Saved{{1000, 700}, {3000, 100}, false}
                                          << QRect(920, 100, 1000, 700);
        QTest::newRow("above the top") << WindowPlacement::Saved{{1000, 700}, {200, -300}, false}
                                       << QRect(200, 0, 1000, 700);
        // The size is raised to the minimum while the position, already on screen, is kept.
        QTest::newRow("below the minimum") << WindowPlacement::Saved{{100, 100}, {10, 10}, false}
                                           << QRect(10, 10, 480, 350);
    }
    void rememberedPlaceFitsTheScreen()
    {
        QFETCH(WindowPlacement::Saved, saved);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::fittedGeometry(saved, QRect(0, 0, 1920, 1040), minimum), expected);
    }

    // Size, position and the maximised state go to the user's settings and come back.
    void placeIsKeptBetweenRuns_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << false;
        QTest::newRow("maximised") << true;
    }
    void placeIsKeptBetweenRuns()
    {
        QFETCH(bool, maximised);
        TempDataDir dir;
        // Sends user-scope INI files to the temporary folder; the check below makes sure the real
        // settings are not the ones written.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quillet"),
                           QStringLiteral("window"));
        QVERIFY(settings.fileName().startsWith(dir.path()));
        QVERIFY(!WindowPlacement::read(settings));

        QWidget window;
        window.setGeometry(120, 80, 700, 500);
        if (maximised)
            window.setWindowState(Qt::WindowMaximized);
        WindowPlacement::write(settings, &window);
        settings.sync();

        // A second QSettings on the same file reads what sync wrote to disk, not the first
        // object's memory.
        QSettings again(settings.fileName(), QSettings::IniFormat);
        const auto saved = WindowPlacement::read(again);
        QVERIFY(saved);
        QCOMPARE(saved->size, QSize(700, 500));
        QCOMPARE(saved->position, QPoint(120, 80));
        QCOMPARE(saved->maximised, maximised);
    }
};

QUILLET_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
