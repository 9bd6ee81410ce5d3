#include "AdminFixture.h"

#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminHubScreen.h"
#include "admin/ApplicationReviewScreen.h"
#include "admin/AdminAdUnitsScreen.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"

class AdminApplicationListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusLine_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("colour");
        const QColor blue = QColor::fromRgba(0xFF2196F3);
        const QColor orange = QColor::fromRgba(0xFFFF9800);
        const QColor green = QColor::fromRgba(0xFF4CAF50);
        QTest::newRow("init") << "init" << "checking:  (under review)" << blue;
        QTest::newRow("first refusal") << "admin_reject_init" << "rejected:  (Not accepted)" << orange;
        QTest::newRow("pending txt") << "pending_txt" << "accepted:   (verify your app)" << green;
        QTest::newRow("txt check") << "pending_admin_txt_check" << "checking:  (check app-ads.txt)" << green;
        QTest::newRow("second refusal") << "admin_reject_txt" << "rejected:   (not accepted)" << orange;
        QTest::newRow("admob approval, even when approved") << "pending_admob_approval" << "admob:  admob approval"
                                                            << green;
        QTest::newRow("unknown status") << "archived" << " Ex bravo" << green;
    }
    void statusLine()
    {
        QFETCH(QString, status);
        QFETCH(QString, line);
        QFETCH(QColor, colour);
        AdminFixture f;
        Json app = adminApp(7, "Notes", status.toStdString());
        app["admob_data"] = Json{{"appApprovalState", "APPROVED"}};
        f.session().adminApplications = Json::array({app});
        auto *list = f.open(new AdminApplicationList);
        QCOMPARE(list->cards().size(), 1);
        auto *view = list->cards().first()->findChild<DetailText *>(QStringLiteral("statusLine"));
        QVERIFY(view);
        QCOMPARE(shownText(view), line);
        for (const StyledRun &run : view->label()->runs())
            QCOMPARE(run.color, colour);
    }

    void listFollowsTheStoredValue()
    {
        AdminFixture f;
        auto *list = f.open(new AdminApplicationList);
        QVERIFY(list->cards().isEmpty());
        f.session().adminApplications =
            Json::array({adminApp(1, "Alpha", "init"), adminApp(2, "Beta", "pending_txt")});
        settle(20);
        const QList<QWidget *> cards = list->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(shownText(cards.at(1)->findChild<QWidget *>(QStringLiteral("appHead"))), QStringLiteral("app :  Beta"));

        // A record that cannot be read leaves an empty page, not a crash.
        f.session().adminApplications = Json::array({Json{{"id", "not a number"}}});
        settle(20);
        QVERIFY(list->cards().isEmpty());
    }

    // The review page gets this application's own address even when an earlier application
    // has none.
    void goForOpensTheReviewOfThatApplication()
    {
        AdminFixture f;
        Json second = adminApp(2, "Beta", "pending_admin_txt_check");
        second["txt_url"] = "https://blog.localhost/beta";
        f.session().adminApplications = Json::array({adminApp(1, "Alpha", "pending_txt"), second});
        auto *list = f.open(new AdminApplicationList);
        list->cards().at(1)->findChild<PillButton *>(QStringLiteral("goForButton"))->press();
        QCOMPARE(f.routes().last(), QStringLiteral("/AdminVerificationScreen_app"));
        auto *review = qobject_cast<ApplicationReviewScreen *>(f.navigator->currentPage());
        QVERIFY(review);
        QVERIFY(review->form());
        const QStringList texts = textsIn(review);
        QVERIFY2(texts.contains(QStringLiteral("https://blog.localhost/beta")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("txt of Beta")));
    }

    void adUnitOpensTheTokenPageWhateverTheStatus()
    {
        AdminFixture f;
        Json app = adminApp(3, "Gamma", "init");
        app["adunits"] = Json::array({Json{{"_id", "u1"}, {"id", 31}, {"name", "top"}, {"type", "banner"}}});
        f.session().adminApplications = Json::array({app});
        auto *list = f.open(new AdminApplicationList);
        list->cards().first()->findChild<PillButton *>(QStringLiteral("adUnitButton"))->press();
        QCOMPARE(f.routes().last(), QStringLiteral("/Admin_AddUnitScreen"));
        auto *page = qobject_cast<AdminAdUnitsScreen *>(f.navigator->currentPage());
        QVERIFY(page);
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("adUnitCard")).size(), 1);
    }

    void hubOpensPagesOnlyAfterTheirLoads()
    {
        AdminFixture f;
        auto *hub = f.open(new AdminHubScreen);
        auto press = [hub](const char *name) {
            auto *button = hub->findChild<PillButton *>(QString::fromLatin1(name));
            QVERIFY(button);
            button->press();
            QTRY_VERIFY(!button->isLoading());
        };

        // Whatever version is published, the administrator's version page opens and shows it: a
        // wrong one can be replaced from here.
        for (const char *published : {"0.0.2", "0.0.1"}) {
            f.backend.on(QStringLiteral("/get_version"), FakeBackend::envelope(200, Json{{"version", published}}));
            press("versionButton");
            QCOMPARE(f.routes().last(), QStringLiteral("/AdminVersionScreen"));
            QCOMPARE(f.session().appVersion.get(), QString::fromLatin1(published));
            QVERIFY(textsIn(f.navigator->currentPage()).contains(QString::fromLatin1(published)));
            f.navigator->popNow();
        }

        f.backend.on(QStringLiteral("/get_all_apps"),
                     FakeBackend::envelope(200, Json{{"data", Json::array({adminApp(1, "Alpha", "init")})}, {"total", 1}}));
        press("applicationListButton");
        QCOMPARE(f.routes().last(), QStringLiteral("/AdminApplicationList_app"));
        QCOMPARE(f.session().adminApplications.get().size(), size_t(1));
        f.navigator->popNow();

        f.backend.on(QStringLiteral("/get_panels"), FakeBackend::envelope(500, "down"));
        f.banners.clear();
        press("panelListButton");
        QCOMPARE(f.routes().last(), QStringLiteral("/page"));
        QTRY_COMPARE(f.banners, QStringList{"Failed"});
    }
};

QUILLET_TEST(AdminApplicationListTest)
#include "AdminApplicationListTest.moc"
