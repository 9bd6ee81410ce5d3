/*
 * Exercises the application review screen, whose form depends on the status it is opened with.
 * "init" gives the first-review form, which scrapes the app's store page for an icon and
 * screenshots; "pending_admin_txt_check" gives the second-review form. Each test builds an
 * AdminFixture with a fake backend, registers replies per path, opens the screen, and then checks
 * the requests sent, the routes and the banners. Scraping runs while the form stays usable, so
 * tests wait on isScrapingDone before reading its results. Accepting a first review sends the
 * status change along with the id, text line, thumbnail and screenshot saves, then returns to
 * /start.
 */
#include "AdminFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

#include "TestRegistry.h"
#include "admin/InitialReviewForm.h"
#include "admin/PictureGrid.h"
#include "admin/AdsTxtReviewForm.h"
#include "admin/ApplicationReviewScreen.h"
#include "viewkit/InputField.h"
#include "viewkit/TextCopy.h"
#include "viewkit/GradientButton.h"

namespace {

// Wraps a body as a 200 reply typed as HTML, the content type each store page is served with here.
FakeBackend::Reply htmlPage(const QByteArray &body)
{
    return {.status = 200, .body = body, .contentType = "text/html; charset=utf-8"};
}

// A store page: the icon by its three classes, then five screenshot images of which the first
// three are not screenshots.
const QByteArray storePage =
    "<html><body>\n"
    "<img class=\"fFmL2e T75of cN0oRe extra\" src=\"/icons/notes.png\">\n"
    "<img itemprop=\"image\" src=\"https://cdn.localhost/a.png\">\n"
    "<img itemprop=\"image\" src=\"https://cdn.localhost/b.png\">\n"
    "<img itemprop=\"image\" src=\"https://cdn.localhost/c.png\">\n"
    "<img itemprop=\"image\" src=\"/shots/1.png\">\n"
    "<img itemprop=\"image\" src=\"//cdn.localhost/2.png\">\n"
    "</body></html>\n";

// Records a test failure when the field was not found; otherwise it only sets the field's text,
// without pressing any button.
void typeInto(InputField *field, const QString &text)
{
    QVERIFY(field);
    field->setText(text);
}

} // namespace

class ApplicationReviewTest : public QObject
{
    Q_OBJECT

    static ApplicationReviewScreen *review(const QString &status, const QString &url = {})
    {
        // Every review shares the same name, description, app id 42 and remaining fields, so only
        // the status and the store address vary; the id comes back as the string "42" in the
        // status request.
        return new ApplicationReviewScreen(status, QStringLiteral("Notes"), QStringLiteral("A notebook"), 42,
                                                    url, QStringLiteral("https://blog.localhost/notes"),
                                                    QStringLiteral("pub line"), QStringLiteral("ANDROID"));
    }

private Q_SLOTS:
    void formFollowsTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("form");
        // Only the two review statuses produce a form, identified by its objectName; every other
        // status leaves the page with no form.
        QTest::newRow("first review") << "init" << "FirstAdminVerification";
        QTest::newRow("second review") << "pending_admin_txt_check" << "SecondAdminVerification";
        QTest::newRow("publisher's turn") << "pending_txt" << "";
        QTest::newRow("refused") << "admin_reject_init" << "";
        QTest::newRow("unknown") << "" << "";
    }
    void formFollowsTheStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, form);
        AdminFixture f;
        auto *page = f.open(review(status));
        QCOMPARE(page->form() ? page->form()->objectName() : QString(), form);
        // With no form, the page shows a single text and no review fields.
        if (form.isEmpty())
            QCOMPARE(textsIn(page), QStringList{"admin add App"});
    }

    void textsAreShownWholeAndLineUpWithTheFields()
    {
        // On a wide window the description takes the whole row, wrapped, as the fields below it.
        AdminFixture f;
        // The description is 33 characters repeated 8 times, 264 in all, which is long enough to
        // wrap across the wide row.
        f.window.resize(1280, 900);
        const QString description = QStringLiteral("A notebook for the whole family, ").repeated(8);
        auto *page = f.open(new ApplicationReviewScreen(QStringLiteral("init"), QStringLiteral("Notes"), description, 42,
                                                        QStringLiteral("ftp://x"), {}, {}, QStringLiteral("ANDROID")));
        settle(50);
        const QList<TextCopy *> texts = page->findChildren<TextCopy *>();
        // Three TextCopy widgets are expected, the first of which holds the description.
        QCOMPARE(texts.size(), 3);
        auto *token = page->findChild<InputField *>(QStringLiteral("pubTokenField"));
        const QRect shown(texts.at(0)->mapTo(page, QPoint()), texts.at(0)->size());
        const QRect field(token->mapTo(page, QPoint()), token->size());
        // Widths within 16 pixels of each other count as lined up; the failure message prints both
        // widths.
        QVERIFY2(std::abs(shown.width() - field.width()) < 16,
                 qPrintable(QStringLiteral("%1 / %2").arg(shown.width()).arg(field.width())));
        auto *value = texts.at(0)->findChild<QTextEdit *>(QStringLiteral("textCopyValue"));
        QVERIFY(value);
        QCOMPARE(value->toPlainText(), description);
        // A height greater than two lines of its font shows that the whole text is wrapped rather
        // than cut to one line.
        QVERIFY(value->height() > 2 * value->fontMetrics().height());
    }

    void openingScrapesTheStorePage()
    {
        AdminFixture f;
        // The store address points at the fake backend, so the scrape reads storePage.
        f.backend.on(QStringLiteral("/store/notes"), htmlPage(storePage));
        const QString url = f.backend.baseUrl() + QStringLiteral("/store/notes");
        auto *page = f.open(review(QStringLiteral("init"), url));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        QTRY_VERIFY(form->isScrapingDone());
        // The icon's source is kept as written; the preview never loads it as a local path.
        QCOMPARE(form->thumbnail(), QStringLiteral("/icons/notes.png"));
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("thumbnailField"))->text(),
                 QStringLiteral("/icons/notes.png"));
        QCOMPARE(form->screenshots(),
                 (QStringList{f.backend.baseUrl() + "/shots/1.png", QStringLiteral("http://cdn.localhost/2.png")}));
        // There is one avatar per kept screenshot.
        QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("screenshotAvatar")).size(), 2);
        // The relative icon is never requested from the backend.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/icons/notes.png")).size(), 0);
    }

    void missingStorePageLeavesTheReviewUsable()
    {
        AdminFixture f;
        f.backend.on(QStringLiteral("/store/gone"), {.status = 404, .body = "no"});
        auto *page = f.open(review(QStringLiteral("init"), f.backend.baseUrl() + QStringLiteral("/store/gone")));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        QTRY_VERIFY(form->isScrapingDone());
        // A 404 still ends the scrape: the field shows a placeholder, a broken-image widget
        // appears, no screenshots are kept, and the fetch failure is logged to the console.
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("thumbnailField"))->text(),
                 QStringLiteral("No image available"));
        QVERIFY(form->findChild<QWidget *>(QStringLiteral("brokenImage")));
        QVERIFY(form->screenshots().isEmpty());
        QVERIFY(f.console().contains(QStringLiteral("ImageFetcher returned null for fetchImageSrc")));
    }

    // A store page built to choke the parser: the review keeps answering input throughout and
    // says the page could not be read.
    void hostileStorePageLeavesTheReviewResponsive_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("1,000,000 nested div") << QByteArray("<div>").repeated(1'000'000);
        QTest::newRow("<b><i> x 300k") << QByteArray("<b><i>").repeated(300'000);
        QTest::newRow("<table><tr><td> x 100k") << QByteArray("<table><tr><td>").repeated(100'000);
    }
    void hostileStorePageLeavesTheReviewResponsive()
    {
        QFETCH(QByteArray, body);
        AdminFixture f;
        f.backend.on(QStringLiteral("/store/hostile"), htmlPage(body));
        auto *page = f.open(review(QStringLiteral("init"), f.backend.baseUrl() + QStringLiteral("/store/hostile")));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        auto *reason = form->findChild<InputField *>(QStringLiteral("reasonField"));
        QVERIFY(reason);
        // A key typed every 20 ms must show in the field at once, until scraping is over.
        qint64 slowest = 0;
        QElapsedTimer waited;
        QString typed;
        // Each round types one more character, waits 20 ms, then allows up to 1000 ms for the
        // field to show it. The time beyond the 20 ms wait is the answer time kept in slowest.
        while (!form->isScrapingDone()) {
            typed += QLatin1Char('x');
            waited.start();
            reason->setText(typed);
            QTest::qWait(20);
            QTRY_COMPARE_WITH_TIMEOUT(reason->text(), typed, 1000);
            slowest = std::max(slowest, waited.elapsed() - 20);
            // At 20 ms or more per round, 1500 characters means at least 30 s, which is the
            // scraping bound named in the message.
            QVERIFY2(typed.size() < 1500, "scraping did not end within 30 s");
        }
        qInfo("slowest answer to input while scraping: %lld ms", static_cast<long long>(slowest));
        // The figure to watch is the line above; the bound only catches a frozen form, with room
        // for a loaded test machine.
        QVERIFY2(slowest < 1000, qPrintable(QStringLiteral("%1 ms").arg(slowest)));
        // Once scraping is done, the unreadable page is reported in the thumbnail field and yields
        // no screenshots.
        QCOMPARE(form->findChild<InputField *>(QStringLiteral("thumbnailField"))->text(),
                 QStringLiteral("the store page could not be read"));
        QVERIFY(form->screenshots().isEmpty());
    }

    void screenshotsAreAddedAndCleared()
    {
        AdminFixture f;
        // Only the finished scrape matters here, since the screenshot field is used after it.
        auto *page = f.open(review(QStringLiteral("init"), QStringLiteral("file:///etc/passwd")));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        QTRY_VERIFY(form->isScrapingDone());
        auto *field = form->findChild<InputField *>(QStringLiteral("screenshotField"));
        typeInto(field, QStringLiteral("https://cdn.localhost/x.png"));
        field->button(QStringLiteral("checkButton"))->click();
        // Added, the field is empty again; the same address can be added once more.
        QCOMPARE(field->text(), QString());
        typeInto(field, QStringLiteral("https://cdn.localhost/x.png"));
        field->button(QStringLiteral("checkButton"))->click();
        // Duplicates are kept: the same address added twice gives two entries and, once the layout
        // settles, two avatars.
        QCOMPARE(form->screenshots(), (QStringList(2, QStringLiteral("https://cdn.localhost/x.png"))));
        settle(20);
        QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("screenshotAvatar")).size(), 2);
        // clearButton removes all screenshots at once, avatars included.
        field->button(QStringLiteral("clearButton"))->click();
        settle(20);
        QVERIFY(form->screenshots().isEmpty());
        QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("screenshotAvatar")).size(), 0);
    }

    // Dozens of screenshots fill a few rows of even cells and scroll there; the decisions stay
    // within a screen of the field.
    void manyScreenshotsKeepTheDecisionsInReach()
    {
        AdminFixture f;
        f.window.resize(900, 900);
        auto *page = f.open(review(QStringLiteral("init"), QStringLiteral("ftp://x")));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        auto *field = form->findChild<InputField *>(QStringLiteral("screenshotField"));
        // Forty addresses are added one by one through the field's check button.
        for (int i = 0; i < 40; ++i) {
            field->setText(QStringLiteral("https://cdn.localhost/%1.png").arg(i));
            field->button(QStringLiteral("checkButton"))->click();
        }
        settle(100);
        QCOMPARE(form->screenshots().size(), 40);
        auto *grid = form->findChild<PictureGrid *>();
        QVERIFY(grid);
        // In a 900-pixel-wide window the grid must fit at least six columns.
        QVERIFY2(grid->columns() >= 6, qPrintable(QString::number(grid->columns())));
        // The grid's height is capped at visibleRows rows of 100 pixels, so any further rows
        // scroll inside it.
        QVERIFY(grid->height() <= PictureGrid::visibleRows * 100);
        auto *accept = form->findChild<GradientButton *>(QStringLiteral("acceptButton"));
        // The vertical distance from the field to the accept button, in form coordinates, must
        // stay under 500 pixels.
        const int below = accept->mapTo(form, QPoint()).y() - field->mapTo(form, QPoint()).y();
        QVERIFY2(below < 500, qPrintable(QString::number(below)));
    }

    void acceptanceSendsTheThreeRequests()
    {
        AdminFixture f;
        f.backend.on(QStringLiteral("/store/notes"), htmlPage(storePage));
        // Every save path gets a 200 reply, and /get_all_apps gets an empty list with total 0.
        for (const char *path : {"/change_app_status", "/set_admob_id", "/set_txt_content", "/set_app_thumbnail",
                                 "/set_app_screenshots", "/get_all_apps"})
            f.backend.on(QString::fromLatin1(path), FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        // Every picture loads from the backend (the page's other screenshot is on it too).
        f.backend.on(QStringLiteral("/store/notes"),
                     htmlPage(QByteArray(storePage).replace("//cdn.localhost/2.png", "/shots/2.png")));
        // servePicture returns the address the picture is served at; the icon's address is typed
        // in by hand below. The expected screenshot list shows that the page served with both
        // screenshots on the backend is the one scraped.
        const QString icon = f.servePicture(QStringLiteral("/notes.png"));
        f.servePicture(QStringLiteral("/shots/1.png"));
        f.servePicture(QStringLiteral("/shots/2.png"));
        // The status change answers first and closes the page; the others answer after that.
        for (const char *path : {"/set_admob_id", "/set_app_thumbnail"}) {
            // A 400 ms delay on these two paths makes them answer after the status change.
            FakeBackend::Reply slow = FakeBackend::envelope(200, Json::object());
            slow.delayMs = 400;
            f.backend.on(QString::fromLatin1(path), slow);
        }
        auto *page = f.open(review(QStringLiteral("init"), f.backend.baseUrl() + QStringLiteral("/store/notes")),
                            QStringLiteral("/AdminVerificationScreen_app"));
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        QTRY_VERIFY(form->isScrapingDone());
        // The id saved is the part after the tilde, "9876543210", as the id check below expects.
        typeInto(form->findChild<InputField *>(QStringLiteral("pubTokenField")),
                 QStringLiteral("ca-app-pub-1234567890123456~9876543210"));
        typeInto(form->findChild<InputField *>(QStringLiteral("pubTxtField")),
                 QStringLiteral("google.com, pub-1234567890123456, DIRECT"));
        // The scraped icon is relative: only a web address is saved, so it is entered by hand.
        typeInto(form->findChild<InputField *>(QStringLiteral("thumbnailField")), icon);
        // A single press sends all of the saves.
        form->findChild<GradientButton *>(QStringLiteral("acceptButton"))->press();

        // Waits for the last two requests before reading any of them.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_app_screenshots")).size(), 1);
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_txt_content")).size(), 1);
        const Json status = f.backend.lastRequest(QStringLiteral("/change_app_status")).json();
        // Acceptance sends status pending_txt with the fixed reason "accepted".
        QCOMPARE(status["status"], Json("pending_txt"));
        QCOMPARE(status["rejection_reason"], Json("accepted"));
        QCOMPARE(status["app_id"], Json("42"));
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_admob_id")).json()["admob_id"], Json("9876543210"));
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_txt_content")).json()["txt_content"],
                 Json("google.com, pub-1234567890123456, DIRECT"));
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_app_thumbnail")).json()["thumbnail"],
                 Json(icon.toStdString()));
        const std::string base = f.backend.baseUrl().toStdString();
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_app_screenshots")).json()["screenshots"],
                 Json::array({base + "/shots/1.png", base + "/shots/2.png"}));
        // Everything saved closes the review page, with one banner for the whole acceptance.
        QTRY_COMPARE(f.routes(), QStringList{"/start"});
        // The pause leaves time for any second banner to appear before the banners are counted.
        settle(200);
        QCOMPARE(f.banners, QStringList{"add App Successful"});
    }

    void refusalsSendTheirStatusAndReason_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("sentStatus");
        // Each row gives the status, the button pressed, the reason and the status expected to be
        // sent. The accepted second review types no reason and sends "accepted" as its reason.
        QTest::newRow("first, with reason") << "init" << "rejectButton" << "wrong link" << "admin_reject_init";
        QTest::newRow("second refused") << "pending_admin_txt_check" << "rejectButton" << "no line found"
                                        << "admin_reject_txt";
        QTest::newRow("second accepted with its note") << "pending_admin_txt_check" << "acceptButton" << "accepted"
                                                       << "pending_admob_approval";
    }
    void refusalsSendTheirStatusAndReason()
    {
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(QString, reason);
        QFETCH(QString, sentStatus);
        AdminFixture f;
        // The status change is refused with a 400 reply in every row.
        f.backend.on(QStringLiteral("/change_app_status"), FakeBackend::envelope(400, "refused"));
        f.backend.on(QStringLiteral("/get_all_apps"), FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        auto *page = f.open(review(status, QStringLiteral("ftp://nowhere")));
        // Only the refusal rows type a reason.
        if (reason != QLatin1String("accepted"))
            typeInto(page->form()->findChild<InputField *>(QStringLiteral("reasonField")), reason);
        page->form()->findChild<GradientButton *>(button)->press();
        // Exactly one status request is sent, carrying the expected status and the reason.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/change_app_status")).size(), 1);
        const Json sent = f.backend.lastRequest(QStringLiteral("/change_app_status")).json();
        QCOMPARE(sent["status"], Json(sentStatus.toStdString()));
        QCOMPARE(sent["rejection_reason"], Json(reason.toStdString()));
        // Refused: the page stays open and the list is reloaded anyway.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_all_apps")).size(), 1);
        QCOMPARE(f.routes(), (QStringList{"/start", "/page"}));
    }
};

QUILLET_TEST(ApplicationReviewTest)
#include "ApplicationReviewTest.moc"
