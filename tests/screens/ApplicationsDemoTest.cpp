/*
 * Drives the publisher's workflow end to end against a seeded DemoServer running on a temporary
 * data directory. The settings' base URL and the fixture session's user name and password are set
 * to that server before any screen opens, so that setup must come first. The test then opens
 * ApplicationsScreen, waits for an ApplicationList and checks the seeded cards' status lines. Next
 * it opens the ad units of a card that reads "ready to use" and adds a unit through the dialog. It
 * finishes by waiting until the session's applications hold a unit of that name with no "token".
 */
#include <QTest>
#include <QTemporaryDir>

#include "DemoServer.h"
#include "ScreenShots.h"
#include "TestRegistry.h"
#include "WorkflowFixture.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "viewkit/AlertDialog.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/ApplicationsScreen.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/InputField.h"

#include <QLineEdit>

// The publisher's side of the workflow against the seeded demo backend: the list of every state,
// and a new ad unit that arrives "under review" after the list reloads.
class ApplicationsDemoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seededApplicationsAndANewAdUnit()
    {
        // Locals are destroyed in reverse order, so the server goes before its temporary data
        // directory, and the fixture goes last.
        WorkflowFixture f;
        QTemporaryDir data;
        DemoServer server;
        DemoServerOptions options;
        options.dataDir = data.path().toStdString();
        options.seed = true;
        options.cheapPasswordHashing = true;
        options.workerThreads = 4;
        // The log callback drops every message the server writes.
        options.log = [](const std::string &) {};
        server.start(options);
        // The settings are copied, changed and stored back as a whole; only the base URL differs
        // from the current ones.
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(server.baseUrl());
        Settings::setCurrent(s);
        f.session().userName = QString::fromStdString(server.publisher().user);
        f.session().password = QString::fromStdString(server.publisher().password);

        auto *forms = f.open(new ApplicationsScreen);
        forms->button(1)->press();
        ApplicationList *list = nullptr;
        // The list may be the page itself or a child of it, so both lookups are tried on each
        // retry; 10000 ms allows for the replies from the server.
        QTRY_VERIFY_WITH_TIMEOUT((list = qobject_cast<ApplicationList *>(f.navigator->currentPage())) ||
                                     (list = f.navigator->currentPage()->findChild<ApplicationList *>()),
                                 10000);
        QCOMPARE(list->cards().size(), 8);
        QStringList lines;
        for (QWidget *card : list->cards())
            lines << card->findChild<DetailText *>(QStringLiteral("statusLine"))->text();
        QVERIFY(lines.contains(QStringLiteral("checking:  ^^(under review)^^")));
        QVERIFY(lines.contains(QStringLiteral("rejected:  ^^ (not accepted)^^")));
        // Two cards read "ready to use", and the loop below keeps the last one it meets, because
        // each match overwrites approved.
        QCOMPARE(lines.count(QStringLiteral(" ^^ready to use^^")), 2);
        grabShots(&f.window, QStringLiteral("demo-application-list"));

        // An approved application: open its ad units and add one.
        QWidget *approved = nullptr;
        for (QWidget *card : list->cards()) {
            if (card->findChild<DetailText *>(QStringLiteral("statusLine"))->text() ==
                QStringLiteral(" ^^ready to use^^"))
                approved = card;
        }
        QVERIFY(approved);
        approved->findChild<CardLinkButton *>(QStringLiteral("adUnitButton"))->press();
        AdUnitsScreen *units = nullptr;
        QTRY_VERIFY((units = qobject_cast<AdUnitsScreen *>(f.navigator->currentPage())) ||
                    (units = f.navigator->currentPage()->findChild<AdUnitsScreen *>()));
        QVERIFY(!units->rows().isEmpty());
        grabShots(&f.window, QStringLiteral("demo-ad-units"));
        units->formatButton(0)->press();
        // The dialog is looked up as any AlertDialog under the window, so it must be the only one
        // open.
        auto *dialog = f.window.findChild<AlertDialog *>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<InputField *>()->lineEdit(), QStringLiteral("Menu banner"));
        dialog->findChild<ConfirmButton *>()->press();
        // Success closes the ad unit page; the list reloads with the new unit under review.
        QTRY_VERIFY_WITH_TIMEOUT(f.navigator->routeNames().size() == 3, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(f.bannerTitles.contains(QStringLiteral("add ddUnit Successful")), 10000);
        bool found = false;
        // QTRY re-evaluates the lambda on each retry and reads the session's applications afresh;
        // found stays true once any unit matches.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const Json &apps = f.session().applications.get();
                for (const Json &app : apps)
                    for (const Json &unit : app.value("adunits", Json::array()))
                        if (unit.value("name", std::string()) == "Menu banner" && !unit.contains("token"))
                            found = true;
                return found;
            }(),
            10000);
        server.stop();
    }
};

QUILLET_TEST(ApplicationsDemoTest)
#include "ApplicationsDemoTest.moc"
