/*
 * Tests the admin panel list page: the texts each panel card shows, the empty state, the requests
 * its two card buttons send, and that adding a panel sends only the typed name. Each test builds
 * an AdminFixture, fills the session's stored panels with objects from the local panel helper, and
 * opens a page through the fixture. It then finds widgets by object name and checks the fake
 * backend's recorded requests, the messages the fixture was told, the URLs it opened and the
 * routes it took.
 */
#include "AdminFixture.h"

#include <QDateTime>
#include <QTest>

#include "TestRegistry.h"
#include "admin/PanelList.h"
#include "admin/PanelCards.h"
#include "admin/AddPanelScreen.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/InputField.h"

namespace {

// Builds a panel object in the stored session's shape; "_id" is "p" plus the number (id 17 gives
// "p17") and created_at is fixed at 1. With withTokens a tokens object is added, which the card
// reports as "(tokens held)", and without it as "(no tokens)".
Json panel(qint64 id, const std::string &name, bool authorized, qint64 updatedAt, bool withTokens)
{
    Json p{{"_id", "p" + std::to_string(id)}, {"id", id},          {"name", name},
           {"authorized", authorized},      {"updated_at", updatedAt}, {"created_at", 1}};
    if (withTokens)
        p["tokens"] = Json{{"access_token", ""}, {"scope", "s"}, {"token_type", "Bearer"}, {"expiry_date", 1}};
    return p;
}

// Returns the shown texts of the card's child widget that has the given object name, so each check
// looks at one line of a card.
QStringList lineTexts(const QWidget *card, const char *line)
{
    return textsIn(card->findChild<QWidget *>(QString::fromLatin1(line)));
}

} // namespace

class PanelListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardTexts()
    {
        AdminFixture f;
        // A fixed epoch second, so the expected text can be built below the same way the card
        // builds it.
        const qint64 updated = 1'700'000'000;
        f.session().panels =
            Json::array({panel(17, "main panel", false, updated, false), panel(18, "second", true, updated + 1, true)});
        auto *page = f.open(new PanelList);
        const QList<QWidget *> cards = page->cards();
        QCOMPARE(cards.size(), 2);
        // The expected time is formed in local time with milliseconds, so the comparison holds in
        // any time zone the test runs in.
        const QString time =
            QDateTime::fromSecsSinceEpoch(updated).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // Ten date characters, a space, eight time characters, a dot and three millisecond digits
        // make 23, which checks the pattern was not shortened.
        QCOMPARE(time.size(), 23);
        QCOMPARE(lineTexts(cards.at(0), "idLine"), (QStringList{"admob acount Id : ", "17"}));
        // The position line shows the card's index in brackets and then the id; cards follow the
        // stored array's order, so 17 is [0] and 18 is [1].
        QCOMPARE(lineTexts(cards.at(0), "positionLine"), (QStringList{"[0]", "17"}));
        QCOMPARE(lineTexts(cards.at(1), "positionLine"), (QStringList{"[1]", "18"}));
        QCOMPARE(lineTexts(cards.at(0), "nameLine"), (QStringList{"main panel", "(no tokens)"}));
        QCOMPARE(lineTexts(cards.at(1), "nameLine"), (QStringList{"second", "(tokens held)"}));
        QCOMPARE(lineTexts(cards.at(0), "authorizedLine"), (QStringList{"authorized : ", "false"}));
        QCOMPARE(lineTexts(cards.at(1), "authorizedLine"), (QStringList{"authorized : ", "true"}));
        QCOMPARE(lineTexts(cards.at(0), "updatedLine"), QStringList{time});
        QCOMPARE(lineTexts(cards.at(0), "createdLine"), (QStringList{time, time}));

        // The list follows the stored value.
        f.session().panels = Json::array();
        // Gives the page time to react to the emptied store before its cards are counted.
        settle(20);
        QVERIFY(page->cards().isEmpty());
        // With no panels the cards are replaced by this placeholder widget.
        auto *none = page->findChild<QWidget *>(QStringLiteral("noPanels"));
        QVERIFY(none);
        QCOMPARE(shownText(none), QStringLiteral("There are no panels yet."));
    }

    void timeTextIsZeroPadded()
    {
        const QDateTime time(QDate(2024, 3, 5), QTime(7, 8, 9, 4), Qt::LocalTime);
        // Every field is padded: month 3 becomes "03", hour 7 becomes "07" and 4 ms becomes "004".
        QCOMPARE(PanelCards::timeText(time), QStringLiteral("2024-03-05 07:08:09.004"));
    }

    void panelButtonsSendTheirRequests()
    {
        AdminFixture f;
        // The auth-url request answers 200 with an address, and update_report answers 500 so that
        // the failure path is taken.
        f.backend.on(QStringLiteral("/get_admob_auth_url"), FakeBackend::envelope(200, "http://127.0.0.1:9/auth"));
        f.backend.on(QStringLiteral("/update_report"), FakeBackend::envelope(500, "busy"));
        f.session().panels = Json::array({panel(17, "main panel", true, 1, true)});
        auto *page = f.open(new PanelList);
        QWidget *card = page->cards().first();
        card->findChild<PillButton *>(QStringLiteral("updateAuthButton"))->press();
        card->findChild<PillButton *>(QStringLiteral("updateReportButton"))->press();
        // The presses send asynchronously, so the counts are awaited rather than read at once.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_admob_auth_url")).size(), 1);
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/update_report")).size(), 1);
        // The report request carries the numeric id 17, not the "p17" string id.
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/update_report")).json()["panel_id"], Json(17));
        // The returned auth address is handed to the fixture's URL opener instead of being
        // navigated to inside the app.
        QTRY_COMPARE(f.opened, QList<QUrl>{QUrl("http://127.0.0.1:9/auth")});
        // The 500 reply's body becomes the told message after a "Failed / " title.
        QTRY_COMPARE(f.told, QStringList{"Failed / busy"});
        // Neither button changes the page: the routes are still only the start and this page.
        QCOMPARE(f.routes(), (QStringList{"/start", "/page"}));
    }

    void addPanelSendsOnlyTheName_data()
    {
        QTest::addColumn<QString>("admobId");
        // The add screen is run once with the id field empty and once filled, and both runs must
        // send the same body.
        QTest::newRow("admob id empty") << "";
        QTest::newRow("admob id filled") << "pub-123";
    }
    void addPanelSendsOnlyTheName()
    {
        QFETCH(QString, admobId);
        AdminFixture f;
        // Prepares the fixture's panel settings, which supply the admob_id sent below in place of
        // anything typed.
        f.completePanelSettings();
        f.backend.on(QStringLiteral("/add_panel"), FakeBackend::envelope(200, "ok"));
        f.session().panels = Json::array();
        auto *list = f.open(new PanelList);
        // The add button navigates to the add-panel screen, which becomes the navigator's current
        // page.
        list->findChild<PillButton *>(QStringLiteral("addPanelButton"))->press();
        QCOMPARE(f.routes().last(), QStringLiteral("/addPanel"));
        QWidget *page = f.navigator->currentPage();
        page->findChild<InputField *>(QStringLiteral("panelNameField"))->setText(QStringLiteral("third"));
        page->findChild<InputField *>(QStringLiteral("admobIdField"))->setText(admobId);
        auto *add = page->findChild<ConfirmButton *>(QStringLiteral("addButton"));
        add->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/add_panel")).size(), 1);
        // Waits for the button's loading state to end, so that the reply has been handled before
        // the route is checked.
        QTRY_VERIFY(!add->isLoading());
        const Json sent = f.backend.lastRequest(QStringLiteral("/add_panel")).json();
        QCOMPARE(sent["name"], Json("third"));
        // The admob_id sent is the same in both rows and does not come from the typed field.
        QCOMPARE(sent["admob_id"], Json("accounts/pub-0000000000000001"));
        // The typed id appears nowhere in the serialized body, not even under another key.
        QVERIFY(!QString::fromStdString(sent.dump()).contains(QStringLiteral("pub-123")));
        QCOMPARE(f.routes().last(), QStringLiteral("/addPanel")); // stays open
    }
};

QUILLET_TEST(PanelListTest)
#include "PanelListTest.moc"
