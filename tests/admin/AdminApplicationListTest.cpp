/*
 * Qt Test cases for the admin application list and the admin hub, each run on a fresh
 * `AdminFixture` with a fake backend and a session store. A case fills
 * `session().adminApplications` or sets backend replies, then opens a page through the fixture. It
 * finds widgets by object name to check the shown text and colour, routes and target pages,
 * search, filter and order, paging, layout at several window widths, and Tab order.
 */
#include "AdminFixture.h"

#include <QTest>

#include "TestRegistry.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminHubScreen.h"
#include "admin/ApplicationReviewScreen.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/AdminApplicationFilter.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/ReadableFill.h"
#include "viewkit/Styles.h"

class AdminApplicationListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per status, giving the expected status line and its base colour; a status the list
    // does not know falls back to the last row's line, in green.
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
        // The row's name records that the approval line is shown even when the admob approval
        // state is approved.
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
        // Every row carries approved admob data, so each case checks that the line follows the
        // status field alone.
        app["admob_data"] = Json{{"appApprovalState", "APPROVED"}};
        f.session().adminApplications = Json::array({app});
        auto *list = f.open(new AdminApplicationList);
        QCOMPARE(list->cards().size(), 1);
        auto *view = list->cards().first()->findChild<DetailText *>(QStringLiteral("statusLine"));
        QVERIFY(view);
        // The comparison is exact, double spaces included.
        QCOMPARE(shownText(view), line);
        // The status colour, kept in its hue but made readable on the card.
        const QColor card = Styles::cardColor(view);
        // Each run must be the base colour adjusted by `ReadableFill` for this card, reach a
        // contrast of at least 4.5 against it, and keep its hue within 3 degrees.
        for (const StyledRun &run : view->label()->runs()) {
            QCOMPARE(run.color, ReadableFill::textOn(colour, card));
            QVERIFY(ReadableFill::contrast(run.color, card) >= 4.5);
            QVERIFY(qAbs(run.color.hslHue() - colour.hslHue()) <= 3);
        }
    }

    // The list must follow changes to the stored value after it is open.
    void listFollowsTheStoredValue()
    {
        AdminFixture f;
        auto *list = f.open(new AdminApplicationList);
        QVERIFY(list->cards().isEmpty());
        f.session().adminApplications =
            Json::array({adminApp(1, "Alpha", "init"), adminApp(2, "Beta", "pending_txt")});
        // Lets the queued rebuild run before the cards are read.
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
        // Only the second application has a txt address; the review page must show it.
        second["txt_url"] = "https://blog.localhost/beta";
        f.session().adminApplications = Json::array({adminApp(1, "Alpha", "pending_txt"), second});
        auto *list = f.open(new AdminApplicationList);
        // Presses the second card's button, not the first.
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
        // An application still at "init" that has a single ad unit.
        app["adunits"] = Json::array({Json{{"_id", "u1"}, {"id", 31}, {"name", "top"}, {"type", "banner"}}});
        f.session().adminApplications = Json::array({app});
        auto *list = f.open(new AdminApplicationList);
        list->cards().first()->findChild<PillButton *>(QStringLiteral("adUnitButton"))->press();
        QCOMPARE(f.routes().last(), QStringLiteral("/Admin_AddUnitScreen"));
        auto *page = qobject_cast<AdminAdUnitsScreen *>(f.navigator->currentPage());
        QVERIFY(page);
        // The token page shows one card per ad unit.
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("adUnitCard")).size(), 1);
    }

    void hubOpensPagesOnlyAfterTheirLoads()
    {
        AdminFixture f;
        auto *hub = f.open(new AdminHubScreen);
        // Waits until the button stops loading, so routes and session values are read after the
        // load has ended. A failing `QVERIFY` here returns only from the lambda.
        auto press = [hub](const char *name) {
            auto *button = hub->findChild<PillButton *>(QString::fromLatin1(name));
            QVERIFY(button);
            button->press();
            QTRY_VERIFY(!button->isLoading());
        };

        // Whatever version is published, the administrator's version page opens and shows it: a
        // wrong one can be replaced from here.
        for (const char *published : {"0.0.2", "0.0.1"}) {
            // Each pass sets its own reply, and `popNow` returns to the hub before the next press.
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

        // A 500 reply must leave the last route at "/page" and raise only the "Failed" banner;
        // banners are cleared first so earlier ones do not count.
        f.backend.on(QStringLiteral("/get_panels"), FakeBackend::envelope(500, "down"));
        f.banners.clear();
        press("panelListButton");
        QCOMPARE(f.routes().last(), QStringLiteral("/page"));
        QTRY_COMPARE(f.banners, QStringList{"Failed"});
    }

    // Search, status and order over the whole list; the count says how many of how many.
    void searchFilterAndOrder_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("waitingFirst");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        // Newest first follows `created_at`, which rises with the row index, so Echo at 1004 comes
        // first and Alpha at 1000 last.
        QTest::newRow("newest first") << "" << "" << false << QStringList{"Echo", "Delta", "Gamma", "Beta", "Alpha"}
                                      << "5 applications";
        // Alpha and Delta, whose statuses count as waiting, come first, oldest first; the rest
        // follow in the order this row lists.
        QTest::newRow("waiting reviews first")
            << "" << "" << true << QStringList{"Alpha", "Delta", "Gamma", "Echo", "Beta"} << "5 applications";
        // The waiting filter keeps the same two rows, newest first.
        QTest::newRow("waiting only") << "" << "waiting" << false << QStringList{"Delta", "Alpha"}
                                      << "2 of 5 applications";
        // The search text matches the username inside `user_id`, which two of the rows share.
        QTest::newRow("by publisher") << "Sara" << "" << false << QStringList{"Gamma", "Alpha"} << "2 of 5 applications";
        // An upper-case query still finds its one row.
        QTest::newRow("by address, any case") << "ECHO" << "" << false << QStringList{"Echo"} << "1 of 5 applications";
        // The count keeps the total even when nothing matches.
        QTest::newRow("nothing found") << "zzz" << "" << false << QStringList{} << "0 of 5 applications";
    }
    void searchFilterAndOrder()
    {
        QFETCH(QString, search);
        QFETCH(QString, status);
        QFETCH(bool, waitingFirst);
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        AdminFixture f;
        Json list = Json::array();
        // Each row is a name, a status and a publisher's username.
        const char *rows[][3] = {{"Alpha", "init", "sara"},
                                 {"Beta", "admin_reject_init", "omid"},
                                 {"Gamma", "pending_txt", "sara"},
                                 {"Delta", "pending_admin_txt_check", "omid"},
                                 {"Echo", "pending_admob_approval", "nima"}};
        for (int i = 0; i < 5; ++i) {
            Json app = adminApp(i + 1, rows[i][0], rows[i][1]);
            // Rising `created_at` values make Echo the newest and Alpha the oldest.
            app["created_at"] = 1000 + i;
            app["user_id"] = Json{{"_id", "u1"}, {"username", rows[i][2]}, {"created_at", 1}};
            list.push_back(app);
        }
        f.session().adminApplications = list;
        auto *page = f.open(new AdminApplicationList);
        page->findChild<QLineEdit *>(QStringLiteral("adminSearch"))->setText(search);
        auto *statuses = page->findChild<QComboBox *>(QStringLiteral("adminStatusFilter"));
        // `findData("")` selects the entry for no status filter.
        statuses->setCurrentIndex(statuses->findData(status));
        page->findChild<QPushButton *>(QStringLiteral("adminWaitingFirst"))->setChecked(waitingFirst);
        QStringList shown;
        for (QWidget *card : page->cards())
            shown << shownText(card->findChild<QWidget *>(QStringLiteral("appHead"))).mid(QStringLiteral("app :  ").size());
        QCOMPARE(shown, names);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("adminCount"))->text(), count);
    }

    // The search, filter and order tools wrap to two rows on a narrow window instead of pushing
    // the page (and every card's buttons) past its right edge.
    void toolsAndCardsStayInsideTheWindow()
    {
        AdminFixture f;
        f.session().adminApplications = Json::array({adminApp(1, "Alpha", "init"), adminApp(2, "Beta", "pending_txt")});
        auto *page = f.open(new AdminApplicationList);
        const QList<QWidget *> tools = {page->findChild<QLineEdit *>(QStringLiteral("adminSearch")),
                                        page->findChild<QComboBox *>(QStringLiteral("adminStatusFilter")),
                                        page->findChild<QPushButton *>(QStringLiteral("adminWaitingFirst"))};
        // Ends on 480 again, checking that the tools wrap back to two rows after being widened.
        for (int width : {480, 900, 1280, 480}) {
            f.window.resize(width, 900);
            // The navigator is resized by hand to match the window.
            f.navigator->resize(f.window.size());
            settle(30);
            QList<QWidget *> inside = tools;
            for (QWidget *card : page->cards())
                for (PillButton *button : card->findChildren<PillButton *>())
                    inside << button;
            for (QWidget *w : inside) {
                // Each tool and card button, mapped into window coordinates, must end left of the
                // window's right edge.
                const QRect box(w->mapTo(&f.window, QPoint(0, 0)), w->size());
                QVERIFY2(box.right() < width, qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(w->objectName()).arg(box.right()).arg(width)));
            }
            // One row means the search field and the waiting-first button have the same top; only
            // the 480 width must wrap.
            const bool oneRow = tools.at(0)->mapTo(page, QPoint(0, 0)).y() == tools.at(2)->mapTo(page, QPoint(0, 0)).y();
            QCOMPARE(oneRow, width > 480);
        }
    }

    // A page lays out the cards its first frame shows at once and the rest after that frame:
    // every card exists from the start, in list and Tab order, and ends up shown in order.
    void restOfPageAfterFirstFrame()
    {
        AdminFixture f;
        Json list = Json::array();
        for (int i = 1; i <= 60; ++i)
            list.push_back(adminApp(i, "App " + std::to_string(i), "init"));
        f.session().adminApplications = list;
        // Not opened yet, so the page's first frame has not been painted.
        auto *page = new AdminApplicationList;
        auto heads = [page] {
            QStringList names;
            for (QWidget *card : page->cards())
                names << shownText(card->findChild<QWidget *>(QStringLiteral("appHead")));
            return names;
        };
        // Waits for `complete`, then checks that the page holds `pageSize` heads starting at
        // `firstId`, each card is visible, tops strictly increase, and Tab moves from each goFor
        // button to the next one.
        auto checkSettled = [page, &heads](int firstId) {
            QTRY_VERIFY(page->complete());
            settle(30);
            QStringList expected;
            for (int i = 0; i < AdminApplicationList::pageSize; ++i)
                expected << QStringLiteral("app :  App %1").arg(firstId + i);
            QCOMPARE(heads(), expected);
            int lastTop = -1;
            QWidget *lastButton = nullptr;
            for (QWidget *card : page->cards()) {
                QVERIFY(card->isVisible());
                const int top = card->mapTo(page, QPoint()).y();
                QVERIFY(top > lastTop);
                lastTop = top;
                // Tab goes from one card's buttons to the next card's.
                QWidget *button = card->findChild<PillButton *>(QStringLiteral("goForButton"));
                if (lastButton) {
                    QWidget *next = lastButton;
                    // Follows the focus chain until it reaches the next card's button or comes
                    // back to the window; if it reaches the window first, the comparison fails.
                    while (next && next != button && next != lastButton->window())
                        next = next->nextInFocusChain();
                    QCOMPARE(next, button);
                }
                lastButton = button;
            }
        };
        QCOMPARE(page->cards().size(), AdminApplicationList::pageSize);
        settle(30);
        QVERIFY2(!page->complete(), "the rest waits for the page to be painted");
        f.open(page);
        checkSettled(1);
        // A failure inside `checkSettled` only returns from the lambda, so the failure flag stops
        // the test here.
        if (QTest::currentTestFailed())
            return;

        // The next page and a reload meanwhile: still every card, once.
        page->findChild<QPushButton *>(QStringLiteral("adminNextPage"))->click();
        QVERIFY(!page->complete());
        f.session().adminApplications = list;
        // The second page starts at App 26, because pages hold 25 cards.
        checkSettled(26);
    }

    // Only one page of cards at a time; a reload keeps the page, a search starts from the first.
    void pagesOfCards()
    {
        AdminFixture f;
        Json list = Json::array();
        for (int i = 1; i <= 60; ++i)
            list.push_back(adminApp(i, "App " + std::to_string(i), "init"));
        f.session().adminApplications = list;
        auto *page = f.open(new AdminApplicationList);
        QCOMPARE(page->cards().size(), AdminApplicationList::pageSize);
        // 60 applications in pages of 25 make 3 pages, and the last one holds 10.
        QCOMPARE(page->pageCount(), 3);
        page->findChild<QPushButton *>(QStringLiteral("adminNextPage"))->click();
        page->findChild<QPushButton *>(QStringLiteral("adminNextPage"))->click();
        QCOMPARE(page->cards().size(), 10);
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("adminPageLabel"))->text(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("adminNextPage"))->isEnabled());
        f.session().adminApplications = list;
        settle(20);
        // `page()` counts from 0, so 2 is the third page, kept across the reload.
        QCOMPARE(page->page(), 2);
        page->findChild<QLineEdit *>(QStringLiteral("adminSearch"))->setText(QStringLiteral("App 6"));
        // A new search goes back to the first page.
        QCOMPARE(page->page(), 0);
        QCOMPARE(page->cards().size(), 2); // App 6, App 60
    }
};

QUILLET_TEST(AdminApplicationListTest)
#include "AdminApplicationListTest.moc"
