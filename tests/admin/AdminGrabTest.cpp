/*
 * Saves screenshots of each admin page when QUILLET_GRAB_DIR names a folder, and skips otherwise.
 * grabPages starts a seeded DemoServer and points every address in the settings at it. It then
 * fills the session by running the load and add controllers and opens the pages in turn on the
 * fixture's navigator. grabAll photographs whatever page is on top, so each open must come before
 * its grabAll. Dialog pictures pass an afterShow callback that opens the dialog only when none is
 * visible, because grabAll calls it once for each width and theme.
 */
#include "AdminFixture.h"

#include <QDir>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "DemoServer.h"
#include "TestRegistry.h"
#include "common/JsonText.h"
#include "admin/AdminApplicationList.h"
#include "admin/AdminHubScreen.h"
#include "admin/AdminVersionScreen.h"
#include "admin/AdminAdUnitsScreen.h"
#include "admin/InitialReviewForm.h"
#include "admin/PanelList.h"
#include "admin/ApplicationReviewScreen.h"
#include "admin/AddPanelScreen.h"
#include "controllers/admin/AddPanelController.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/admin/LoadPanelsController.h"
#include "controllers/session/VersionGate.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/Styles.h"
#include "viewkit/PageFrame.h"
#include "viewkit/PillButton.h"
#include "viewkit/KitView.h"

// Pictures of every admin page at three widths in both themes, against the seeded demo backend:
//   QUILLET_GRAB_DIR=/tmp/shots tst_admin -class AdminGrabTest
static bool dialogShown(const QWidget *window)
{
    // Only visible dialogs count: a closed one that is still a child of the window does not stop
    // afterShow from opening another.
    for (const AlertDialog *dialog : window->findChildren<AlertDialog *>())
        if (dialog->isVisible())
            return true;
    return false;
}

class AdminGrabTest : public QObject
{
    Q_OBJECT

    QString m_dir;

    // Takes six pictures per call: widths 480, 900 and 1280, each dark then light; name hub at
    // width 480 in dark gives <dir>/hub-480-dark.png.
    void grabAll(AdminFixture &f, const QString &name, const std::function<void()> &afterShow = {})
    {
        for (const int width : {480, 900, 1280}) {
            for (const bool dark : {true, false}) {
                Styles::applyTheme(dark);
                f.window.resize(width, 900);
                // Restyles the existing widgets so the theme set above and the new width both show
                // in this picture.
                KitView::restyleTree(&f.window);
                settle(150);
                // Called after the restyle and settle, so a dialog it opens is drawn in the
                // current theme and width.
                if (afterShow)
                    afterShow();
                settle(100);
                const QString file = QStringLiteral("%1/%2-%3-%4.png")
                                         .arg(m_dir, name, QString::number(width),
                                              dark ? QStringLiteral("dark") : QStringLiteral("light"));
                // A failed save fails the test.
                QVERIFY(f.window.grab().save(file));
                // Long pages: their end too.
                if (auto *frame = f.navigator->currentPage()->findChild<PageFrame *>()) {
                    // Only pages with a PageFrame are scrolled; when the frame can scroll, a
                    // picture of the page's end is added, for example hub-480-dark-end.png.
                    QScrollBar *bar = frame->scrollArea()->verticalScrollBar();
                    if (bar->maximum() > 0) {
                        bar->setValue(bar->maximum());
                        settle(50);
                        // The replace works on a copy, so file keeps its name.
                        QVERIFY(f.window.grab().save(QString(file).replace(QStringLiteral(".png"), QStringLiteral("-end.png"))));
                        // Scrolls back to the top so the next width and theme start from the
                        // beginning of the page.
                        bar->setValue(0);
                    }
                }
            }
        }
    }

private Q_SLOTS:
    void grabPages()
    {
        // Skipped here rather than in initTestCase: a skipped initTestCase silences the test
        // classes that run after this one in the same executable.
        m_dir = qEnvironmentVariable("QUILLET_GRAB_DIR");
        if (m_dir.isEmpty())
            QSKIP("set QUILLET_GRAB_DIR to take pictures");
        // Creates the folder and any missing parent folders.
        QDir().mkpath(m_dir);
        AdminFixture f;
        TempDataDir serverData;
        DemoServer server;
        DemoServerOptions options;
        options.dataDir = serverData.path().toStdString();
        options.seed = true;
        options.adminUser = "admin";
        options.adminPassword = "Admin#Pass1";
        options.cheapPasswordHashing = true;
        options.log = [](const std::string &) {};
        server.start(options);
        Settings s = Settings::current();
        s.baseUrl = QString::fromStdString(server.baseUrl());
        s.publisherAccountId = QStringLiteral("accounts/pub-0000000000000001");
        // The web origin and the OAuth addresses all point at the demo server, which fills in the
        // settings a panel request needs.
        s.webAppOrigin = s.baseUrl;
        s.oauth.clientId = QStringLiteral("demo-client");
        s.oauth.projectId = QStringLiteral("demo-project");
        s.oauth.authUri = s.baseUrl + QStringLiteral("/auth");
        s.oauth.tokenUri = s.baseUrl + QStringLiteral("/token");
        s.oauth.authProviderX509CertUrl = s.baseUrl + QStringLiteral("/certs");
        s.oauth.clientSecret = QStringLiteral("demo-secret");
        Settings::setCurrent(s);
        // A layout makes the navigator follow the window through the resizes in grabAll.
        auto *layout = new QVBoxLayout(&f.window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(f.navigator);

        // The start page the fixture pushed serves as context for the controllers below.
        QWidget *context = f.navigator->currentPage();
        // These loads run before any page opens, so the pages find the session already filled; the
        // two panels are added before the panel list is loaded, so the list holds both.
        finish(LoadAdminApplicationsController(context).getApplicationList());
        finish(AddPanelController(context, TextField("Main panel")).addPanel({}, {}));
        finish(AddPanelController(context, TextField("Games panel with a longer name")).addPanel({}, {}));
        finish(LoadPanelsController(context).getPanel({}, {}));
        finish(VersionGate(context).get({}, {}));

        f.open(new AdminHubScreen);
        grabAll(f, QStringLiteral("hub"));
        f.open(new AdminApplicationList);
        grabAll(f, QStringLiteral("applist"));

        const Json apps = f.session().adminApplications.get();
        QVERIFY(apps.is_array() && !apps.empty());
        // One review picture set per status: the first application with that status is used, then
        // the loop moves on.
        for (const char *status : {"init", "pending_admin_txt_check"}) {
            for (const Json &app : apps) {
                if (app.value("status", "") != status)
                    continue;
                auto *page = f.open(new ApplicationReviewScreen(
                    JsonText::stringOf(app["status"]), JsonText::stringOf(app["name"]),
                    JsonText::stringOf(app["description"]), app.value("id", qint64(0)), JsonText::stringOf(app["url"]),
                    JsonText::stringOf(app.value("txt_url", Json(""))), JsonText::stringOf(app["txt_content"]),
                    JsonText::stringOf(app["platform"])));
                // Only a first-review form scrapes the store page; other forms go straight to the
                // fixed wait.
                if (auto *first = qobject_cast<InitialReviewForm *>(page->form()))
                    QTRY_VERIFY_WITH_TIMEOUT(first->isScrapingDone(), 15000);
                settle(1500); // network pictures
                grabAll(f, QStringLiteral("review-") + QString::fromLatin1(status));
                break;
            }
        }
        for (const Json &app : apps) {
            // The first application with a non-empty ad unit array feeds three picture sets: the
            // page, the token dialog and the format dialog.
            if (app.contains("adunits") && app["adunits"].is_array() && !app["adunits"].empty()) {
                auto *page = f.open(new AdminAdUnitsScreen(app.value("id", qint64(0)), app["adunits"]));
                grabAll(f, QStringLiteral("adunits"));
                grabAll(f, QStringLiteral("tokendialog"), [page] {
                    if (!dialogShown(page->window()))
                        page->findChild<PillButton *>(QStringLiteral("addTokenButton"))->press();
                });
                // Closes the token dialog so the next set opens its own.
                for (AlertDialog *dialog : page->window()->findChildren<AlertDialog *>())
                    dialog->close();
                settle(50);
                grabAll(f, QStringLiteral("formatdialog"), [page] {
                    if (!dialogShown(page->window()))
                        page->openFormatDialog(QStringLiteral("rewarded_interstitial"));
                });
                for (AlertDialog *dialog : page->window()->findChildren<AlertDialog *>())
                    dialog->close();
                break;
            }
        }
        f.open(new PanelList);
        grabAll(f, QStringLiteral("panels"));
        f.open(new AddPanelScreen);
        grabAll(f, QStringLiteral("addpanel"));
        auto *version = f.open(new AdminVersionScreen);
        grabAll(f, QStringLiteral("version"));
        grabAll(f, QStringLiteral("versiondialog"), [version] {
            if (!dialogShown(version->window()))
                version->adsUnitsAdd(QStringLiteral("new version(only new version)"));
        });
        // grabAll ends each width on the light theme, so the dark theme is set back once all
        // pictures are taken.
        Styles::applyTheme(true);
    }
};

QUILLET_TEST(AdminGrabTest)
#include "AdminGrabTest.moc"
