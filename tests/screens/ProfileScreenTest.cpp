/*
 * Tests for the profile page and the personal details form. Each test builds a fresh
 * AccountScreenFixture, puts a JSON user record into SessionStore, opens a page and checks what it
 * shows. The page checks cover the rows drawn from the record, the profile button label, where
 * each button navigates, and how the form fills and submits through the fixture's scripted
 * backend. The last test only saves pictures, and only when QUILLET_GRAB_DIR is set.
 */
#include <QtCore/qfloat16.h>
#include <QLineEdit>
#include <QTest>

#include "AccountScreenFixture.h"
#include "TestRegistry.h"
#include "api/records/UserRecord.h"
#include "screens/login/LoginScreen.h"
#include "screens/profile/PersonalDetailsForm.h"
#include "screens/profile/PersonalDetailsScreen.h"
#include "screens/profile/ProfileScreen.h"
#include "screens/profile/ProfileRow.h"
#include "viewkit/NamedColors.h"
#include "navigation/Pages.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

// Registering Json as a metatype is what lets it be a QTest data column and a QFETCH type in the
// data-driven tests below.
Q_DECLARE_METATYPE(Json)

namespace {

// A record in which every field is set. Several tests use it as the "details given" case and as
// the scripted /get_user reply.
const Json fullRecord = {{"username", "ann_user"},   {"email", "ann@gmail.com"},   {"phone", "09120000000"},
                         {"verified", true},         {"full_name", "Ann Lee"},     {"secondary_phone", "09350000000"},
                         {"telegram_id", "@ann_lee"}};

// Builds one "label = value" string per ProfileRow, in the order findChildren returns them. The
// tests compare the whole list, so any reordering of rows fails them.
QStringList rowTexts(QWidget *page)
{
    QStringList texts;
    for (ProfileRow *row : page->findChildren<ProfileRow *>())
        texts << row->label() + QStringLiteral(" = ") + row->value();
    return texts;
}

} // namespace

class ProfileScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The three cases cover a full record, a new account and wrong JSON types. A missing field
    // shows "N/A" and an empty phone shows "not added yet". A non-string username (7) or a
    // non-bool verified ("yes") also falls back, to "N/A" and "Not verified". The password row is
    // always masked.
    void rowsShowTheStoredRecord_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("button");
        QTest::newRow("complete record") << fullRecord
                                         << QStringList{"username = ann_user",
                                                        "email = ann@gmail.com",
                                                        "phone = 09120000000",
                                                        "verified = its verified",
                                                        "full name = Ann Lee",
                                                        "second phone number = 09350000000",
                                                        "telegram id = @ann_lee",
                                                        "password = ********"}
                                         << "edit Profile";
        QTest::newRow("new account, phone empty, no e-mail")
            << Json{{"username", "bob_user"}, {"phone", ""}, {"verified", false}}
            << QStringList{"username = bob_user",   "email = N/A",
                           "phone = not added yet", "verified = Not verified",
                           "full name = N/A",       "second phone number = N/A",
                           "telegram id = N/A",     "password = ********"}
            << " Profile";
        QTest::newRow("unreadable record") << Json{{"username", 7}, {"verified", "yes"}}
                                           << QStringList{"username = N/A",        "email = N/A",
                                                          "phone = not added yet", "verified = Not verified",
                                                          "full name = N/A",       "second phone number = N/A",
                                                          "telegram id = N/A",     "password = ********"}
                                           << " Profile";
    }
    // The expected button text keeps its leading space, as in " Profile". The accessible name is
    // compared against the trimmed form, while the static profileButtonText must match it exactly.
    void rowsShowTheStoredRecord()
    {
        QFETCH(Json, record);
        QFETCH(QStringList, rows);
        QFETCH(QString, button);
        AccountScreenFixture f;
        SessionStore::instance().userRecord = record;
        // The profile is opened from whatever page is current, and the last recorded route is then
        // checked to be /MainAppPage rather than a profile route.
        Pages::openProfile(f.navigator()->currentPage());
        QCOMPARE(f.routes().last(), QStringLiteral("/MainAppPage"));
        auto *page = qobject_cast<ProfileScreen *>(f.navigator()->currentPage());
        QVERIFY(page);
        QCOMPARE(rowTexts(page), rows);
        QCOMPARE(page->findChild<PillButton *>(QStringLiteral("profileButton"))->accessibleName(),
                 button.trimmed());
        QCOMPARE(ProfileScreen::profileButtonText(record), button);
    }

    // The page is pushed while the record has no full name, and the record is only replaced
    // afterwards. It must still show the new name, so it reads the session when it draws rather
    // than copying the record once.
    void pageFollowsTheRecordAndOpensItsPages()
    {
        AccountScreenFixture f;
        SessionStore::instance().userRecord = Json{{"username", "ann_user"}, {"phone", ""}};
        auto *page = f.push<ProfileScreen>(new ProfileScreen, QStringLiteral("/personal"));
        SessionStore::instance().userRecord = fullRecord;
        // Index 4 is the fifth row, full name, in the order listed by the previous test.
        QCOMPARE(rowTexts(page).at(4), QStringLiteral("full name = Ann Lee"));
        QCOMPARE(ProfileScreen::profileButtonText(SessionStore::instance().userRecord.get()),
                 QStringLiteral("edit Profile"));

        // The change password button opens /changePassword_app as a LoginScreen in change-password
        // mode.
        page->findChild<CardLinkButton *>(QStringLiteral("changePasswordButton"))->press();
        QCOMPARE(f.routes(), (QStringList{"/start", "/personal", "/changePassword_app"}));
        auto *login = qobject_cast<LoginScreen *>(f.navigator()->currentPage());
        QVERIFY(login && login->isChangePassword());
        // Popping returns to the profile page, so the next push lands directly after /personal in
        // the route list.
        f.navigator()->popNow();

        page->findChild<PillButton *>(QStringLiteral("profileButton"))->press();
        QCOMPARE(f.routes(), (QStringList{"/start", "/personal", "/CompleteProfile_app"}));
        QVERIFY(qobject_cast<PersonalDetailsScreen *>(f.navigator()->currentPage()));
    }

    // The confirm label depends on whether details already exist. It is "Edit" for a full record
    // and "Complete" for a record that holds only a username.
    void formTakesTheRecordOnceWhenItOpens_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("confirm");
        QTest::newRow("details given") << fullRecord << "Edit";
        QTest::newRow("no details yet") << Json{{"username", "bob_user"}} << "Complete";
    }
    // The fields are filled from UserRecord::fromJson of the stored record when the page opens.
    // The session is then overwritten, and the form must keep the values it started with.
    void formTakesTheRecordOnceWhenItOpens()
    {
        QFETCH(Json, record);
        QFETCH(QString, confirm);
        AccountScreenFixture f;
        SessionStore::instance().userRecord = record;
        auto *page = f.open<PersonalDetailsScreen>(QStringLiteral("/CompleteProfile_app"));
        QVERIFY(page);
        PersonalDetailsForm *form = page->form();
        QCOMPARE(form->confirmButton()->accessibleName(), confirm);
        const UserRecord user = UserRecord::fromJson(record);
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("fullName"))->text(), user.full_name);
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("alternateNumber"))->text(), user.secondary_phone);
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("telegramId"))->text(), user.telegram_id);
        SessionStore::instance().userRecord = Json{{"full_name", "Someone Else"}};
        QCOMPARE(form->fullName(), user.full_name);
    }

    // Typing "0912-345-67890" yields "09123456789". The dashes are dropped and input stops at 11
    // digits, so the trailing 0 (the twelfth digit) is lost.
    void alternateNumberTakesElevenDigits()
    {
        AccountScreenFixture f;
        auto *page = f.open<PersonalDetailsScreen>(QStringLiteral("/CompleteProfile_app"));
        QTest::keyClicks(page->findChild<InputField *>(QStringLiteral("alternateNumber"))->lineEdit(),
                         QStringLiteral("0912-345-67890"));
        QCOMPARE(page->form()->alternateNumber(), QStringLiteral("09123456789"));
    }

    void contactFieldsCarryOrangeIcons_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("orange");
        QTest::newRow("full name: no icon") << "fullName" << false;
        QTest::newRow("alternate number") << "alternateNumber" << true;
        QTest::newRow("telegram id") << "telegramId" << true;
    }
    // The field is rendered to an image and scanned pixel by pixel for a colour within 24 of
    // NamedColors::orange on each channel. The loops stop at the first match. A full-name field
    // with no icon must contain no such pixel.
    void contactFieldsCarryOrangeIcons()
    {
        QFETCH(QString, field);
        QFETCH(bool, orange);
        AccountScreenFixture f;
        auto *page = f.open<PersonalDetailsScreen>(QStringLiteral("/CompleteProfile_app"));
        const QImage shot = page->findChild<InputField *>(field)->grab().toImage();
        bool found = false;
        const QColor wanted = NamedColors::orange();
        for (int y = 0; y < shot.height() && !found; ++y) {
            for (int x = 0; x < shot.width() && !found; ++x) {
                const QColor c = shot.pixelColor(x, y);
                found = qAbs(c.red() - wanted.red()) < 24 && qAbs(c.green() - wanted.green()) < 24
                        && qAbs(c.blue() - wanted.blue()) < 24;
            }
        }
        QCOMPARE(found, orange);
    }

    void completingSendsTheDetailsAndClosesThePage_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QStringList>("routes");
        QTest::newRow("accepted") << qint64(200) << QStringList{"/start"};
        QTest::newRow("refused: the form stays") << qint64(400) << QStringList{"/start", "/CompleteProfile_app"};
    }
    // Pressing Return in the last field submits the form. A 200 reply pops the page, leaving only
    // /start. A 400 reply leaves the form open with its typed values, and its button must stop
    // loading.
    void completingSendsTheDetailsAndClosesThePage()
    {
        QFETCH(qint64, code);
        QFETCH(QStringList, routes);
        AccountScreenFixture f;
        auto &session = SessionStore::instance();
        session.userName = QStringLiteral("bob_user");
        session.password = QStringLiteral("Secret#123");
        session.userRecord = Json{{"username", "bob_user"}};
        // The /login and /get_user replies are scripted too, so any follow-up requests the submit
        // makes get answers.
        f.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "fresh"}}));
        f.backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, fullRecord));
        f.backend.on(QStringLiteral("/complete_profile"), FakeBackend::envelope(code, "noted"));
        // A QPointer is used so the test can tell whether the page was deleted after a successful
        // submit. The if below only inspects the page when it survived.
        QPointer<PersonalDetailsScreen> page = f.open<PersonalDetailsScreen>(QStringLiteral("/CompleteProfile_app"));
        QTest::keyClicks(page->findChild<InputField *>(QStringLiteral("fullName"))->lineEdit(), QStringLiteral("Bob Ray"));
        QTest::keyClicks(page->findChild<InputField *>(QStringLiteral("alternateNumber"))->lineEdit(),
                         QStringLiteral("09350000000"));
        QTest::keyClicks(page->findChild<InputField *>(QStringLiteral("telegramId"))->lineEdit(),
                         QStringLiteral("@bob_ray"));
        QTest::keyClick(page->findChild<InputField *>(QStringLiteral("telegramId"))->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!f.backend.requestsTo(QStringLiteral("/complete_profile")).isEmpty());
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/complete_profile")).json(),
                 (Json{{"full_name", "Bob Ray"}, {"secondary_phone", "09350000000"}, {"telegram_id", "@bob_ray"}}));
        QTRY_COMPARE(f.routes(), routes);
        if (page) {
            QTRY_VERIFY(!page->form()->confirmButton()->isLoading());
            QCOMPARE(page->form()->fullName(), QStringLiteral("Bob Ray"));
        }
    }

    // This test only writes pictures, and it is skipped unless QUILLET_GRAB_DIR is set.
    void lookAtThePages()
    {
        if (qEnvironmentVariableIsEmpty("QUILLET_GRAB_DIR"))
            QSKIP("set QUILLET_GRAB_DIR to save pictures");
        AccountScreenFixture f;
        SessionStore::instance().userRecord = fullRecord;
        f.push<ProfileScreen>(new ProfileScreen);
        f.grab(QStringLiteral("profile"));
        // The record changes without pushing the page again. Since the profile reads the session
        // live, the second picture shows the new-account state.
        SessionStore::instance().userRecord = Json{{"username", "bob_user"}, {"phone", ""}, {"verified", false}};
        f.grab(QStringLiteral("profile-new"));
        auto *page = f.open<PersonalDetailsScreen>(QStringLiteral("/CompleteProfile_app"));
        QTest::keyClicks(page->findChild<InputField *>(QStringLiteral("alternateNumber"))->lineEdit(),
                         QStringLiteral("0935"));
        f.grab(QStringLiteral("complete-profile"));
        // The help page is pushed directly under an arbitrary route name, only to be photographed.
        f.navigator()->pushNow({{QStringLiteral("/SomeRoute"), {}}, &PersonalDetailsScreen::helpPage});
        f.grab(QStringLiteral("complete-profile-help"));
    }
};

QUILLET_TEST(ProfileScreenTest)
#include "ProfileScreenTest.moc"
