// The chip strip as a radio group: one Tab stop, arrows move the selection (and the focus with
// it), the page keeps the vertical wheel, and the selected chip stays in view.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "TestRegistry.h"
#include "viewkit/ChipStrip.h"

namespace {

const QStringList threeChips{QStringLiteral("Today"), QStringLiteral("Yesterday"), QStringLiteral("This month")};

// Twelve labels, enough to overflow a 300-pixel strip so it can scroll.
QStringList manyChips()
{
    QStringList items;
    for (int i = 0; i < 12; ++i)
        items << QStringLiteral("Period %1").arg(i);
    return items;
}

// Whether the strip took the wheel event (a declined one goes on to the page).
bool sendWheel(QWidget *target, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The wheel is aimed at the widget's centre; the pixel delta is left empty so only the angle
    // counts.
    const QPointF at = QPointF(target->rect().center());
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &wheel);
    return wheel.isAccepted();
}

} // namespace

class ChipStripTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysMoveTheSelection_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("selected");
        // Right and down step forward, left and up step back, both wrap round at the ends, and
        // Home and End jump to the first and last chip.
        QTest::newRow("right") << 0 << QList<int>{Qt::Key_Right} << 1;
        QTest::newRow("down") << 0 << QList<int>{Qt::Key_Down} << 1;
        QTest::newRow("left") << 2 << QList<int>{Qt::Key_Left} << 1;
        QTest::newRow("right from the last goes round") << 2 << QList<int>{Qt::Key_Right} << 0;
        QTest::newRow("up from the first goes round") << 0 << QList<int>{Qt::Key_Up} << 2;
        QTest::newRow("end") << 0 << QList<int>{Qt::Key_End} << 2;
        QTest::newRow("home") << 2 << QList<int>{Qt::Key_Home} << 0;
        QTest::newRow("there and back") << 1 << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left} << 0;
    }
    void keysMoveTheSelection()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, keys);
        QFETCH(int, selected);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QList<int> heard;
        // heard gets one entry at construction and one per key, which the size check relies on.
        auto *strip = new ChipStrip(threeChips, start, [&heard](const QString &, int index) { heard << index; });
        layout->addWidget(strip);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        strip->chip(start)->setFocus(Qt::TabFocusReason);
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(strip->selectedIndex(), selected);
        QCOMPARE(heard.last(), selected);
        QCOMPARE(heard.size(), keys.size() + 1); // the first at once, then one per key
        // The focus goes with the selection, and only the selected chip is a Tab stop.
        QCOMPARE(QApplication::focusWidget(), strip->chip(selected));
        for (int i = 0; i < threeChips.size(); ++i)
            QCOMPARE(bool(strip->chip(i)->focusPolicy() & Qt::TabFocus), i == selected);
    }

    void theStripIsOneTabStop()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        auto *strip = new ChipStrip(threeChips, 1, {});
        auto *after = new QPushButton(QStringLiteral("Next"));
        // The explicit policy makes the button take Tab focus, giving Tab a target after the
        // strip.
        after->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(before);
        layout->addWidget(strip);
        layout->addWidget(after);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // Tab enters at the selected chip 1, the next Tab skips chips 0 and 2, and Backtab returns
        // to chip 1.
        QCOMPARE(QApplication::focusWidget(), strip->chip(1));
        QTest::keyClick(strip->chip(1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), strip->chip(1));
        // Space on the selected chip chooses it again, as a click does.
        int heard = 0;
        auto *counted = new ChipStrip(threeChips, 0, [&heard](const QString &, int) { ++heard; });
        layout->addWidget(counted);
        counted->chip(0)->setFocus();
        QTest::keyClick(counted->chip(0), Qt::Key_Space);
        // 2: one report at construction and one for Space.
        QCOMPARE(heard, 2);
    }

    void chipsAreRadioButtonsInAGroup()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *strip = new ChipStrip(threeChips, 1, {});
        strip->setAccessibleName(QStringLiteral("period"));
        layout->addWidget(strip);
        window.show();
        // The strip appears as a Grouping named by its accessible name; each chip is a RadioButton
        // named by its label and checked only when selected.
        QAccessibleInterface *group = QAccessible::queryAccessibleInterface(strip);
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("period"));
        for (int i = 0; i < threeChips.size(); ++i) {
            QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(strip->chip(i));
            QCOMPARE(chip->role(), QAccessible::RadioButton);
            QCOMPARE(chip->text(QAccessible::Name), threeChips.at(i));
            QCOMPARE(bool(chip->state().checked), i == 1);
        }
        // A reader's press selects the chip.
        QAccessible::queryAccessibleInterface(strip->chip(2))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(strip->selectedIndex(), 2);
        QVERIFY(QAccessible::queryAccessibleInterface(strip->chip(2))->state().checked);
    }

    // The usual wheel over the strip is declined, also where the strip could scroll, so Qt hands
    // it to the page around; a sideways (or Shift+) wheel scrolls the strip.
    void theWheelGoesToThePageUnlessSideways_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("stripTakesIt");
        // A plain vertical wheel is declined; a horizontal one, or a vertical one with Shift, is
        // taken and scrolls the strip.
        QTest::newRow("vertical") << QPoint(0, -120) << false << false;
        QTest::newRow("horizontal") << QPoint(-120, 0) << false << true;
        QTest::newRow("shift and vertical") << QPoint(0, -120) << true << true;
    }
    void theWheelGoesToThePageUnlessSideways()
    {
        QFETCH(QPoint, angle);
        QFETCH(bool, shift);
        QFETCH(bool, stripTakesIt);
        ChipStrip strip(manyChips(), 0, {});
        strip.resize(300, 40);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        // Waits until layout has given the scrollbar a range.
        QTRY_VERIFY(strip.horizontalScrollBar()->maximum() > 0);
        // Sent to a chip inside the strip rather than to the strip itself.
        QCOMPARE(sendWheel(strip.chip(1), angle, shift ? Qt::ShiftModifier : Qt::NoModifier), stripTakesIt);
        // The scrollbar moves exactly when the strip took the wheel.
        QCOMPARE(strip.horizontalScrollBar()->value() > 0, stripTakesIt);
    }

    void theSelectedChipStaysInView()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *strip = new ChipStrip(manyChips(), 10, {});
        layout->addWidget(strip);
        window.resize(600, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto inView = [strip](int index) {
            const QRect chip(strip->chip(index)->mapTo(strip->viewport(), QPoint()), strip->chip(index)->size());
            return strip->viewport()->rect().contains(chip);
        };
        // Chip 10 starts selected and is scrolled into view once the layout settles.
        QTRY_VERIFY(inView(10));
        window.resize(300, 80);
        // Narrowing the window keeps the selected chip in view.
        QTRY_VERIFY(inView(10));
        strip->select(0);
        QTRY_VERIFY(inView(0));
        strip->chip(0)->setFocus();
        QTest::keyClick(strip->chip(0), Qt::Key_End);
        // End selects the last chip, 11, and scrolls it into view.
        QTRY_VERIFY(inView(11));
    }
};

QUILLET_TEST(ChipStripTest)
#include "ChipStripTest.moc"
