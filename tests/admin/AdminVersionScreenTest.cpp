/*
 * Drives the admin version screen through an AdminFixture with a fake backend, and checks what
 * reaches /set_version and the session. Two helpers do the dialog work: one finds a visible
 * AlertDialog by its title, and the other opens the new-version form, fills versionField and
 * confirms it. Publishing takes two steps: the form leads to a "Publish X?" dialog, and only that
 * dialog's confirm button sends the request, so the tests count requests both before and after it.
 * The session's appVersion and the version shown on the page must change only after a successful
 * publish.
 */
#include "AdminFixture.h"

#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminVersionScreen.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

class AdminVersionScreenTest : public QObject
{
    Q_OBJECT

    static AlertDialog *shownDialog(AdminFixture &f, const QString &title)
    {
        // Scans every AlertDialog under the window and returns the first one that is both visible
        // and titled exactly as asked, so hidden dialogs with the same title are passed over; it
        // returns nullptr when none matches.
        for (AlertDialog *dialog : f.window.findChildren<AlertDialog *>())
            if (dialog->isVisible() && dialog->title() == title)
                return dialog;
        return nullptr;
    }

    // Opens the new-version dialog and presses "Confirm" with text in the field.
    static QPointer<AlertDialog> typeVersion(AdminFixture &f, AdminVersionScreen *page, const QString &text)
    {
        // Expects the page to have built addForUpdateButton; the settle lets the dialog show
        // before it is looked up by its exact title.
        page->findChild<PillButton *>(QStringLiteral("addForUpdateButton"))->press();
        settle(20);
        QPointer<AlertDialog> dialog = shownDialog(f, QStringLiteral("new version(only new version)"));
        // Returned as a QPointer so callers can later see the form close: the pointer becomes null
        // once the dialog object is destroyed.
        if (!dialog)
            return dialog;
        dialog->findChild<InputField *>(QStringLiteral("versionField"))->setText(text);
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmVersion"))->press();
        settle(20);
        return dialog;
    }

private Q_SLOTS:
    // Publishing asks first, saying what it does; once published the page shows the new version.
    void publishingAsksFirstAndShowsTheNewVersion()
    {
        AdminFixture f;
        f.backend.on(QStringLiteral("/set_version"), FakeBackend::envelope(200, Json{{"version", "0.0.2"}}));
        f.session().appVersion = QStringLiteral("0.0.1");
        auto *page = f.open(new AdminVersionScreen);
        QVERIFY(textsIn(page).contains(QStringLiteral("0.0.1")));

        QPointer<AlertDialog> form = typeVersion(f, page, QStringLiteral("0.0.2"));
        QVERIFY(form);
        QPointer<AlertDialog> confirm = shownDialog(f, QStringLiteral("Publish 0.0.2?"));
        QVERIFY(confirm);
        QCOMPARE(shownText(confirm->findChild<DetailText *>(QStringLiteral("adminConfirmConsequence"))),
                 QStringLiteral("Publishing 0.0.2 stops every client older than 0.0.2 from logging in."));
        // Nothing is sent while only the confirmation is showing.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/set_version")).size(), 0);

        confirm->findChild<ConfirmButton *>(QStringLiteral("adminConfirmButton"))->press();
        // QTRY_ waits for the asynchronous request; there must be exactly one call, and it must
        // carry the typed version.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_version")).size(), 1);
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_version")).json()["version"], Json("0.0.2"));
        // Success closes both dialogs, the confirmation and the form beneath it.
        QTRY_VERIFY(confirm.isNull() && form.isNull());
        QCOMPARE(f.session().appVersion.get(), QStringLiteral("0.0.2"));
        QTRY_VERIFY(textsIn(page).contains(QStringLiteral("0.0.2")));
        // Exactly one banner is expected, so any repeated or extra notice fails the test.
        QCOMPARE(f.banners, QStringList{"Version published"});
    }

    void cancelledPublishingSendsNothing()
    {
        AdminFixture f;
        f.session().appVersion = QStringLiteral("0.0.1");
        auto *page = f.open(new AdminVersionScreen);
        QVERIFY(typeVersion(f, page, QStringLiteral("0.0.2")));
        QPointer<AlertDialog> confirm = shownDialog(f, QStringLiteral("Publish 0.0.2?"));
        QVERIFY(confirm);
        confirm->findChild<ConfirmButton *>(QStringLiteral("adminCancelButton"))->press();
        QTRY_VERIFY(confirm.isNull());
        // Waits a little after the dialog closes so that a request sent late would still be
        // counted.
        settle(50);
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/set_version")).size(), 0);
        QCOMPARE(f.session().appVersion.get(), QStringLiteral("0.0.1"));
    }

    // A version the backend would refuse is not sent; one it refuses all the same says why.
    void refusedVersions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("told");
        // Rows with sent false must be stopped by the form itself, with no confirmation. The last
        // row passes the form's check and is refused by the fake backend's 400 reply, whose
        // message is shown prefixed with "Not published / ".
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("trailing blank") << "0.0.1 " << false << "";
        QTest::newRow("1,050 characters") << QString(1050, QLatin1Char('1')) << false << "";
        QTest::newRow("refused by the backend")
            << "0.0.3" << true << "Not published / the version must be numbers joined by dots, such as 1.2.0";
    }
    void refusedVersions()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        QFETCH(QString, told);
        AdminFixture f;
        f.backend.on(QStringLiteral("/set_version"),
                     FakeBackend::envelope(400, "the version must be numbers joined by dots, such as 1.2.0"));
        f.session().appVersion = QStringLiteral("0.0.1");
        auto *page = f.open(new AdminVersionScreen);
        QPointer<AlertDialog> form = typeVersion(f, page, text);
        QVERIFY(form);
        // The title is built from the typed text, so for the empty row the title looked for is
        // "Publish ?"; this dialog must exist only in the sent row.
        AlertDialog *confirm = shownDialog(f, QStringLiteral("Publish %1?").arg(text));
        if (sent) {
            QVERIFY(confirm);
            confirm->findChild<ConfirmButton *>(QStringLiteral("adminConfirmButton"))->press();
            QTRY_COMPARE(f.told, QStringList{told});
            QVERIFY(form); // still there to be mended
        } else {
            QVERIFY(!confirm);
            // A refused entry leaves an error text on the field instead of opening the
            // confirmation.
            QVERIFY(!form->findChild<InputField *>(QStringLiteral("versionField"))->errorText().isEmpty());
            settle(50);
        }
        // In every row, the session and the shown version stay at 0.0.1.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/set_version")).size(), sent ? 1 : 0);
        QCOMPARE(f.session().appVersion.get(), QStringLiteral("0.0.1"));
        QVERIFY(textsIn(page).contains(QStringLiteral("0.0.1")));
    }
};

QUILLET_TEST(AdminVersionScreenTest)
#include "AdminVersionScreenTest.moc"
