/*
 * Checks the dialog layer: an alert dialog covers the whole window of the page that opened it,
 * centres a panel whose width follows the window width, and closes on Escape, on a click outside
 * the panel or when that page is deleted. The confirm dialog hands its action a stop callback,
 * which ends the busy state, and a close callback; it opens with focus on Cancel and runs nothing
 * when cancelled. Dialogs are watched through QPointer, and closing one deletes it, so a null
 * pointer is how each test sees it closed.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ScreenShots.h"
#include "TestRegistry.h"
#include "viewkit/ConfirmDialog.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"

class DialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titledDialogCoversTheWindowAndClosesByEscapeOrOutsideClick_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("escape") << true;
        QTest::newRow("click outside") << false;
    }
    void titledDialogCoversTheWindowAndClosesByEscapeOrOutsideClick()
    {
        QFETCH(bool, byEscape);
        QWidget window;
        window.resize(1280, 800);
        auto *page = new QWidget(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPointer<AlertDialog> dialog = showCustomAlertDialog(new QWidget, page, QStringLiteral("add format : banner"));
        QVERIFY(dialog);
        // The page passed as parent is a child of the window, yet the dialog covers the whole
        // window.
        QCOMPARE(dialog->geometry(), window.rect());
        // Half the window on a desktop window, centred.
        QCOMPARE(dialog->panel()->width(), 640);
        QCOMPARE(dialog->panel()->geometry().center().x(), window.rect().center().x());
        auto *title = dialog->findChild<DetailText *>(QStringLiteral("customAlertDialogTitle"));
        QVERIFY(title);
        // The dialog wraps the given title in ^^ markers before handing it to the title label.
        QCOMPARE(title->text(), QStringLiteral("^^add format : banner^^"));

        if (byEscape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // Inside the panel nothing happens.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().center());
            // A click at the panel's centre must not close the dialog.
            QVERIFY(dialog && dialog->isVisible());
            // (5, 5) lies left of the centred 640 pixel panel, which starts at x = 320, so this
            // click is outside it.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        }
        QTRY_VERIFY(!dialog);
    }

    void narrowWindowGetsTheWholeWidth()
    {
        QWidget window;
        window.resize(900, 600);
        auto *page = new QWidget(&window);
        window.show();
        QPointer<AlertDialog> dialog = showCustomAlertDialog(new QWidget, page, QStringLiteral("t"));
        // At 900 pixels the panel takes nearly the whole width; after a resize to 1300 it is half
        // the window, checked at once with no wait.
        QVERIFY(dialog->panel()->width() > 850);
        window.resize(1300, 600);
        QCOMPARE(dialog->panel()->width(), 650);
        // The dialog goes with the page that opened it.
        delete page;
        QTRY_VERIFY(!dialog);
    }

    void confirmRunsTheActionWithStopAndClose()
    {
        QWidget window;
        window.resize(900, 600);
        auto *page = new QWidget(&window);
        window.show();
        int runs = 0;
        // Declared before the dialog so the action can store the callbacks it receives and the
        // test can call them later.
        ConfirmDialog::Callback stop, close;
        QPointer<AlertDialog> dialog = ConfirmDialog::show(page, [&](auto s, auto c) {
            ++runs;
            stop = s;
            close = c;
        });
        QCOMPARE(dialog->title(), QStringLiteral("Confirm"));
        auto *question = dialog->findChild<DetailText *>(QStringLiteral("confirmQuestion"));
        QCOMPARE(question->text(), QStringLiteral("Are you sure?"));
        auto *confirm = dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogConfirm"));
        QVERIFY(confirm);
        grabShots(&window, QStringLiteral("confirm-dialog"), {600, 900, 1280}, 600);

        // Pressing Confirm runs the action once and leaves the button busy until the action calls
        // stop or close.
        confirm->press();
        QCOMPARE(runs, 1);
        QVERIFY(confirm->isLoading());
        stop(); // a failure: busy state ends, the dialog stays
        QVERIFY(!confirm->isLoading());
        QVERIFY(dialog->isVisible());

        // After stop the button can be pressed again and the action runs a second time; close then
        // deletes the dialog.
        confirm->press();
        QCOMPARE(runs, 2);
        stop();
        close();
        QTRY_VERIFY(!dialog);
        close(); // late calls do nothing
        stop();
    }

    // Enter at once must not do what cannot be taken back: the dialog opens on "Cancel", and
    // Enter cancels whether the focus is on it or on the dialog; on "Confirm" it confirms.
    void enterCancelsUnlessConfirmHasTheFocus_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("runs");
        QTest::newRow("as opened") << QString() << 0;
        QTest::newRow("on the dialog") << QStringLiteral("dialog") << 0;
        QTest::newRow("on confirm") << QStringLiteral("confirmDialogConfirm") << 1;
    }
    void enterCancelsUnlessConfirmHasTheFocus()
    {
        QFETCH(QString, focused);
        QFETCH(int, runs);
        QWidget window;
        window.resize(900, 600);
        auto *page = new QWidget(&window);
        window.show();
        window.activateWindow();
        // The window has to be active, since a widget in an inactive window does not hold keyboard
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int ran = 0;
        ConfirmDialog::Texts texts;
        texts.question = QStringLiteral("Delete the ad unit \"Banner 1\"?");
        // The action stops at once and never closes, so when it runs the dialog stays open.
        QPointer<AlertDialog> dialog = ConfirmDialog::show(page, texts, [&](auto stop, auto) {
            ++ran;
            stop();
        });
        auto *cancel = dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogCancel"));
        // Focus reaches Cancel asynchronously after the dialog opens.
        QTRY_COMPARE(QApplication::focusWidget(), cancel);
        QCOMPARE(dialog->findChild<DetailText *>(QStringLiteral("confirmQuestion"))->text(), texts.question);
        if (focused == QLatin1String("dialog"))
            dialog->setFocus();
        else if (!focused.isEmpty())
            dialog->findChild<QWidget *>(focused)->setFocus();
        // Return goes to whichever widget holds focus, as a user's key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ran, runs);
        // Enter on Cancel or on the dialog closes it without running; Enter on Confirm runs the
        // action and leaves the dialog open.
        if (runs == 0)
            QTRY_VERIFY(!dialog);
        else
            QVERIFY(dialog);
    }

    void cancelClosesWithoutRunning()
    {
        QWidget window;
        window.resize(600, 600);
        auto *page = new QWidget(&window);
        window.show();
        bool ran = false;
        QPointer<AlertDialog> dialog = ConfirmDialog::show(page, [&](auto, auto) { ran = true; });
        // Cancel deletes the dialog and never calls the action.
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogCancel"))->press();
        QTRY_VERIFY(!dialog);
        QVERIFY(!ran);
    }
};

QUILLET_TEST(DialogsTest)
#include "DialogsTest.moc"
