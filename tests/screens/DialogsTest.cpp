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
        QCOMPARE(dialog->geometry(), window.rect());
        // Half the window on a desktop window, centred.
        QCOMPARE(dialog->panel()->width(), 640);
        QCOMPARE(dialog->panel()->geometry().center().x(), window.rect().center().x());
        auto *title = dialog->findChild<DetailText *>(QStringLiteral("customAlertDialogTitle"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("^^add format : banner^^"));

        if (byEscape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // Inside the panel nothing happens.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->panel()->geometry().center());
            QVERIFY(dialog && dialog->isVisible());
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

        // Enter presses "Confirm".
        QTest::keyClick(dialog, Qt::Key_Return);
        QCOMPARE(runs, 1);
        QVERIFY(confirm->isLoading());
        stop(); // a failure: busy state ends, the dialog stays
        QVERIFY(!confirm->isLoading());
        QVERIFY(dialog->isVisible());

        confirm->press();
        QCOMPARE(runs, 2);
        stop();
        close();
        QTRY_VERIFY(!dialog);
        close(); // late calls do nothing
        stop();
    }

    void cancelClosesWithoutRunning()
    {
        QWidget window;
        window.resize(600, 600);
        auto *page = new QWidget(&window);
        window.show();
        bool ran = false;
        QPointer<AlertDialog> dialog = ConfirmDialog::show(page, [&](auto, auto) { ran = true; });
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogCancel"))->press();
        QTRY_VERIFY(!dialog);
        QVERIFY(!ran);
    }
};

QUILLET_TEST(DialogsTest)
#include "DialogsTest.moc"
