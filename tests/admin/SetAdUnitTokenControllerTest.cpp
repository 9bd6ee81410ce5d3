/*
 * Tests the admin ad units screen for app 5: the cards it draws for each unit, the format buttons
 * that create a unit through a dialog, the token dialog with its shared text, and keyboard focus
 * in both dialogs. Each test opens AdminAdUnitsScreen with the two units from units() and finds
 * the shown dialog through openDialog. It then fills dialog fields by object name and checks the
 * fake backend's recorded requests.
 */
#include "AdminFixture.h"

#include <QApplication>
#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminAdUnitsScreen.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

namespace {

// Two units: u1 has no token and is not deleted, while u2 is deleted and holds a token, so the
// cards cover both token texts and both flag values.
Json units()
{
    return Json::array({
        Json{{"_id", "u1"}, {"id", 11}, {"name", "home banner"}, {"type", "banner"}, {"is_deleted", false}},
        Json{{"_id", "u2"}, {"id", 12}, {"name", "level end"}, {"type", "interstitial"}, {"is_deleted", true},
             {"token", "ca-app-pub-1/222"}},
    });
}

} // namespace

class SetAdUnitTokenControllerTest : public QObject
{
    Q_OBJECT

    static AlertDialog *openDialog(AdminFixture &f)
    {
        // Lets a dialog opened by a press show, then returns the first visible AlertDialog in the
        // window, or null when none is shown.
        settle(20);
        for (AlertDialog *dialog : f.window.findChildren<AlertDialog *>())
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }

private Q_SLOTS:
    void cardsShowEveryUnitWithItsToken()
    {
        AdminFixture f;
        auto *page = f.open(new AdminAdUnitsScreen(5, units()));
        const QList<QWidget *> cards = page->findChildren<QWidget *>(QStringLiteral("adUnitCard"));
        QCOMPARE(cards.size(), 2);
        // The order of a card's texts: name, type, deleted flag, the Delete button, the token
        // label, the token or "no Token ", and the add button.
        QCOMPARE(textsIn(cards.at(0)), (QStringList{"home banner", "banner", "false", "Delete", "token", "no Token ", "add Token"}));
        QCOMPARE(textsIn(cards.at(1)), (QStringList{"level end", "interstitial", "true", "Delete", "token", "ca-app-pub-1/222", "add Token"}));
    }

    void formatButtonCreatesAUnitOfThatType()
    {
        AdminFixture f;
        f.backend.on(QStringLiteral("/create_adunit"), FakeBackend::envelope(200, "ok"));
        f.backend.on(QStringLiteral("/get_user_apps"), FakeBackend::envelope(200, Json::array()));
        auto *page = f.open(new AdminAdUnitsScreen(5, units()));
        // The button's object name is "format_" plus the unit type, and the dialog title and the
        // request's type both use that suffix.
        page->findChild<PillButton *>(QStringLiteral("format_rewarded_interstitial"))->press();
        AlertDialog *dialog = openDialog(f);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("add format: rewarded_interstitial"));
        dialog->findChild<InputField *>(QStringLiteral("unitNameField"))->setText(QStringLiteral("bonus"));
        dialog->findChild<ConfirmButton *>(QStringLiteral("addUnitConfirm"))->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/create_adunit")).size(), 1);
        const Json sent = f.backend.lastRequest(QStringLiteral("/create_adunit")).json();
        QCOMPARE(sent["type"], Json("rewarded_interstitial"));
        QCOMPARE(sent["name"], Json("bonus"));
        // The app id goes out as the string "5", though the screen was given the integer 5.
        QCOMPARE(sent["app_id"], Json("5"));
        // Made: the dialog closes (a second "add" would make a duplicate) and the list reloads.
        QTRY_VERIFY(!openDialog(f));
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_all_apps")).size(), 1);
    }

    void tokenDialogClearsItsFieldAndClosesOnSuccess_data()
    {
        // Codes are qint64, the type the envelope helper is called with here.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("closes");
        QTest::newRow("refused: stays open, field empty") << qint64(400) << false;
        QTest::newRow("accepted: closes") << qint64(200) << true;
    }
    void tokenDialogClearsItsFieldAndClosesOnSuccess()
    {
        QFETCH(qint64, code);
        QFETCH(bool, closes);
        AdminFixture f;
        f.backend.on(QStringLiteral("/set_adunit_token"), FakeBackend::envelope(code, "done"));
        f.backend.on(QStringLiteral("/get_user_apps"), FakeBackend::envelope(200, Json::array()));
        auto *page = f.open(new AdminAdUnitsScreen(5, units()));
        const QList<QWidget *> cards = page->findChildren<QWidget *>(QStringLiteral("adUnitCard"));
        cards.at(1)->findChild<PillButton *>(QStringLiteral("addTokenButton"))->press();
        // A QPointer turns null when the dialog is deleted, which lets the test see that it
        // closed.
        QPointer<AlertDialog> dialog = openDialog(f);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("add adUnit token "));
        auto *field = dialog->findChild<InputField *>(QStringLiteral("tokenField"));
        field->setText(QStringLiteral("ca-app-pub-9/777"));
        auto *add = dialog->findChild<ConfirmButton *>(QStringLiteral("addTokenConfirm"));
        add->press();
        // The field empties at the press, before any reply.
        QCOMPARE(field->text(), QString()); // cleared at once
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_adunit_token")).size(), 1);
        const Json sent = f.backend.lastRequest(QStringLiteral("/set_adunit_token")).json();
        QCOMPARE(sent["token"], Json("ca-app-pub-9/777"));
        if (closes) {
            // A 200 answer closes and deletes the dialog.
            QTRY_VERIFY(dialog.isNull());
        } else {
            // After a refusal, the test waits for loading to end; the dialog stays open with its
            // field still empty.
            QTRY_VERIFY(!add->isLoading());
            QVERIFY(!dialog.isNull());
            QCOMPARE(field->text(), QString());
        }

        // The one token text is shared by every row's dialog: the next one starts empty.
        if (dialog)
            dialog->close();
        settle(20);
        // The first card's token dialog, opened after the second card's, must start with no text.
        cards.at(0)->findChild<PillButton *>(QStringLiteral("addTokenButton"))->press();
        QCOMPARE(openDialog(f)->findChild<InputField *>(QStringLiteral("tokenField"))->text(), QString());
    }

    void dialogsTakeTypingAtOnce_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("typed");
        QTest::newRow("token") << "addTokenButton" << "/set_adunit_token" << "token" << "ca-app-pub-1/2";
        QTest::newRow("format") << "format_banner" << "/create_adunit" << "name" << "typed unit";
    }
    void dialogsTakeTypingAtOnce()
    {
        // Opened with the mouse, a dialog's field has the keyboard: what is typed lands in it
        // and Enter sends it.
        QFETCH(QString, opener);
        QFETCH(QString, path);
        QFETCH(QString, member);
        QFETCH(QString, typed);
        AdminFixture f;
        // Keyboard focus lands only in an active window, so the test waits for activation first.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.backend.on(path, FakeBackend::envelope(200, "done"));
        f.backend.on(QStringLiteral("/get_user_apps"), FakeBackend::envelope(200, Json::array()));
        auto *page = f.open(new AdminAdUnitsScreen(5, units()));
        auto *button = page->findChild<PillButton *>(opener);
        // A real mouse click at the button's centre, not press(), so focus moves as it would for a
        // user.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(openDialog(f));
        // Keys go to whatever widget has focus, so the request below carries the text only if the
        // dialog's field took focus on opening.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.backend.requestsTo(path).size(), 1);
        // The typed text is sent under "token" for the token dialog and "name" for the format
        // dialog.
        QCOMPARE(f.backend.lastRequest(path).json()[member.toStdString()], Json(typed.toStdString()));
    }
};

QUILLET_TEST(SetAdUnitTokenControllerTest)
#include "SetAdUnitTokenControllerTest.moc"
