// The first review checks every field before it sends anything, sends what its fields show,
// keeps what the administrator typed whatever the store page does, and tells one outcome.
#include "AdminFixture.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "TestRegistry.h"
#include "admin/AdminApplicationList.h"
#include "admin/ApplicationReviewScreen.h"
#include "admin/InitialReviewForm.h"
#include "scraping/PageFetcher.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/GradientButton.h"
#include "viewkit/PictureView.h"
#include "viewkit/InputField.h"
#include "viewkit/PageFrame.h"

namespace {

const QStringList sent{"/change_app_status", "/set_admob_id", "/set_txt_content", "/set_app_thumbnail",
                       "/set_app_screenshots"};
const QString goodToken = QStringLiteral("ca-app-pub-1234567890123456~9876543210");
const QString goodLine = QStringLiteral("example.com, pub-1234567890123456, DIRECT");

// A store page whose icon and screenshots are web addresses on the test backend.
QByteArray reviewedStorePage(const QString &base)
{
    const QByteArray b = base.toUtf8();
    return "<html><body>\n<img class=\"T75of cN0oRe fFmL2e\" src=\"" + b + "/icons/notes.png\">\n"
           "<img itemprop=\"image\" src=\"/p/1.png\"><img itemprop=\"image\" src=\"/p/2.png\">"
           "<img itemprop=\"image\" src=\"/p/3.png\">\n<img itemprop=\"image\" src=\"/shots/1.png\">\n</body></html>\n";
}

FakeBackend::Reply pageReply(const QByteArray &body)
{
    return {.status = 200, .body = body, .contentType = "text/html; charset=utf-8"};
}

// Typed by hand: the field hears it as the administrator's own entry.
void typeByHand(InputField *field, const QString &text)
{
    QVERIFY(field);
    field->lineEdit()->setText(text);
}

InputField *fieldOf(QWidget *form, const QString &name)
{
    return form->findChild<InputField *>(name);
}

int requestsSent(AdminFixture &f)
{
    int count = 0;
    for (const QString &path : sent)
        count += int(f.backend.requestsTo(path).size());
    return count;
}

struct PageLimits
{
    PageLimits() : timeout(PageFetcher::shared().timeoutMs()), bytes(PageFetcher::shared().maxBytes()) {}
    ~PageLimits()
    {
        PageFetcher::shared().setTimeoutMs(timeout);
        PageFetcher::shared().setMaxBytes(bytes);
    }
    int timeout;
    qint64 bytes;
};

} // namespace

class ReviewDecisionsTest : public QObject
{
    Q_OBJECT

    // The first review of application 42, its store page scraped, every request answered 200.
    static InitialReviewForm *openReview(AdminFixture &f, std::optional<FakeBackend::Reply> storeReply = {})
    {
        const bool waitForScraping = !storeReply;
        // The review's store address is this path on the backend; the default page points its
        // pictures back to the backend.
        f.backend.on(QStringLiteral("/store/notes"), storeReply ? *storeReply : pageReply(reviewedStorePage(f.backend.baseUrl())));
        // Serves every picture the store page names, and also /mine.png and /s1.png, which tests
        // type as valid replacements.
        for (const char *picture : {"/icons/notes.png", "/p/1.png", "/p/2.png", "/p/3.png", "/shots/1.png", "/mine.png",
                                    "/s1.png"})
            f.servePicture(QString::fromLatin1(picture));
        // Each of the five save paths answers 200 "saved"; tests override single paths afterwards.
        for (const QString &path : sent)
            f.backend.on(path, FakeBackend::envelope(200, "saved"));
        // An acceptance reloads the admin list through get_all_apps, which here answers with an
        // empty list.
        f.backend.on(QStringLiteral("/get_all_apps"),
                     FakeBackend::envelope(200, Json{{"data", Json::array()}, {"total", 0}}));
        // Opens the review of application 42 with status "init", the store address above and the
        // route that tests later expect to remain while the review is open.
        auto *page = f.open(new ApplicationReviewScreen(QStringLiteral("init"), QStringLiteral("Notes"),
                                                        QStringLiteral("A notebook"), 42,
                                                        f.backend.baseUrl() + QStringLiteral("/store/notes"), {}, {},
                                                        QStringLiteral("ANDROID")),
                            QStringLiteral("/AdminVerificationScreen_app"));
        // The form is cast to the first-review type; the scraping and field checks below rely on
        // it.
        auto *form = qobject_cast<InitialReviewForm *>(page->form());
        if (waitForScraping) {
            // One 15-second deadline bounds both waits, for the scraping and for the previews.
            QDeadlineTimer deadline(15000);
            while (!form->isScrapingDone() && !deadline.hasExpired())
                settle(20);
            // The previews too, so that an acceptance is judged at once.
            auto loading = [form] {
                for (const AppAvatarRow *avatar : form->findChildren<AppAvatarRow *>())
                    if (avatar->picture()->state() == PictureView::State::Loading)
                        return true;
                return false;
            };
            while (loading() && !deadline.hasExpired())
                settle(20);
        }
        return form;
    }

    static void press(QWidget *form, const char *button)
    {
        // Presses the gradient button that has the given object name inside the form.
        form->findChild<GradientButton *>(QString::fromLatin1(button))->press();
    }

private Q_SLOTS:
    void acceptanceSendsNothingWhileAFieldIsWrong_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row names a field, a wrong text for it and a piece of the error message expected
        // beside it; a 23-digit app number goes past the 10-digit limit.
        QTest::newRow("token number beyond 64 bits")
            << "pubTokenField" << "ca-app-pub-1234567890123456~99999999999999999999999" << "more than 10 digits";
        QTest::newRow("token without ~") << "pubTokenField" << "ca-app-pub-1234567890123456" << "\"~\"";
        QTest::newRow("empty token") << "pubTokenField" << "" << "Enter the AdMob app id";
        QTest::newRow("token number 0") << "pubTokenField" << "ca-app-pub-1234567890123456~0" << "cannot be 0";
        QTest::newRow("empty app-ads line") << "pubTxtField" << "" << "app-ads.txt line";
        QTest::newRow("app-ads line half written") << "pubTxtField" << "example.com, pub-1" << "DIRECT or RESELLER";
        QTest::newRow("icon from a file") << "thumbnailField" << "file:///etc/passwd" << "http and https";
        QTest::newRow("icon as a script") << "thumbnailField" << "javascript:alert(1)" << "http and https";
        QTest::newRow("icon left empty") << "thumbnailField" << "" << "http or https address";
        QTest::newRow("screenshot typed, not added")
            << "screenshotField" << "https://cdn.localhost/late.png" << "not in the list yet";
    }
    void acceptanceSendsNothingWhileAFieldIsWrong()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        AdminFixture f;
        InitialReviewForm *form = openReview(f);
        // Both required fields get good values first, so only the row's field is wrong; for token
        // and line rows the next line overwrites the good value.
        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        typeByHand(fieldOf(form, field), text);
        // Pressed at the page's end, the page scrolls to the field that is wrong.
        f.window.resize(900, 500);
        settle(50);
        QScrollBar *bar = form->window()->findChild<PageFrame *>()->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle(50);
        press(form, "acceptButton");
        // Waits for the error to appear and prints the actual text if it does not match.
        QTRY_VERIFY2(fieldOf(form, field)->errorText().contains(message), qPrintable(fieldOf(form, field)->errorText()));
        // Leaves time for any request that might still go out before the count is checked as zero.
        settle(300);
        QCOMPARE(requestsSent(f), 0);
        // A non-empty visible region shows that the page scrolled the wrong field back into view.
        QVERIFY(!fieldOf(form, field)->visibleRegion().isEmpty());
        // The route is unchanged, so the review stays open.
        QCOMPARE(f.routes().last(), QStringLiteral("/AdminVerificationScreen_app"));
        // Mended, it goes.
        typeByHand(fieldOf(form, field), field == QLatin1String("pubTokenField") ? goodToken
                                         : field == QLatin1String("pubTxtField") ? goodLine
                                         : field == QLatin1String("thumbnailField") ? f.backend.baseUrl() + QStringLiteral("/mine.png")
                                                                                    : QString());
        // The error goes away as soon as the field is edited, before the next press.
        QVERIFY(fieldOf(form, field)->errorText().isEmpty());
        press(form, "acceptButton");
        // With every field right, each of the five save requests is sent once.
        QTRY_COMPARE(requestsSent(f), 5);
    }

    // What the thumbnail field shows is what is saved, typed or scraped.
    void typedThumbnailIsWhatIsSaved()
    {
        AdminFixture f;
        InitialReviewForm *form = openReview(f);
        // Before typing, the thumbnail holds the icon address scraped from the store page.
        QCOMPARE(form->thumbnail(), f.backend.baseUrl() + QStringLiteral("/icons/notes.png"));
        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        const QString mine = f.backend.baseUrl() + QStringLiteral("/mine.png");
        typeByHand(fieldOf(form, QStringLiteral("thumbnailField")), mine);
        press(form, "acceptButton");
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_app_thumbnail")).size(), 1);
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_app_thumbnail")).json()["thumbnail"],
                 Json(mine.toStdString()));
        // Only the part of the token after "~" is sent as the AdMob id.
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_admob_id")).json()["admob_id"], Json("9876543210"));
    }

    // Only pictures that loaded are saved: an address that answers with no picture is refused
    // beside its field, and an acceptance pressed while the pictures load waits for them.
    void picturesThatDoNotLoadAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("icon not found") << "thumbnailField" << "/missing.png" << "The picture could not be loaded";
        // The store page path answers with HTML, so the address answers but gives no picture.
        QTest::newRow("icon not a picture") << "thumbnailField" << "/store/notes" << "The picture could not be loaded";
        QTest::newRow("screenshot not found") << "screenshotField" << "/missing.png" << "could not be loaded from this address (the clear button";
    }
    void picturesThatDoNotLoadAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, path);
        QFETCH(QString, message);
        AdminFixture f;
        InitialReviewForm *form = openReview(f);
        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        const QString address = f.backend.baseUrl() + path;
        // The icon is typed straight into its field, while a screenshot is added only by pressing
        // the field's check button.
        if (field == QLatin1String("thumbnailField")) {
            typeByHand(fieldOf(form, field), address);
        } else {
            fieldOf(form, field)->setText(address);
            fieldOf(form, field)->button(QStringLiteral("checkButton"))->click();
        }
        press(form, "acceptButton");
        QTRY_VERIFY2(fieldOf(form, field)->errorText().contains(message), qPrintable(fieldOf(form, field)->errorText()));
        settle(200);
        QCOMPARE(requestsSent(f), 0);
        // An empty scrape status shows the scraping itself succeeded, so the refusal comes from
        // the field's own picture check.
        QCOMPARE(form->scrapeStatus(), QString());
        // Mended, it goes.
        if (field == QLatin1String("thumbnailField")) {
            typeByHand(fieldOf(form, field), f.backend.baseUrl() + QStringLiteral("/mine.png"));
        } else {
            // The failed screenshot is removed with the clear button, which the row's message
            // names, before a served picture is added.
            fieldOf(form, field)->button(QStringLiteral("clearButton"))->click();
            fieldOf(form, field)->setText(f.backend.baseUrl() + QStringLiteral("/s1.png"));
            fieldOf(form, field)->button(QStringLiteral("checkButton"))->click();
        }
        press(form, "acceptButton");
        QTRY_COMPARE(requestsSent(f), 5);
    }

    // Typed while the store page loads: the scraper's answer, or its failure, never replaces it,
    // and the form says why no pictures came.
    void scraperKeepsWhatWasTypedAndSaysWhy_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("time-out") << "slow" << "no answer";
        QTest::newRow("not found") << "404" << "not found";
        QTest::newRow("not a store page") << "other" << "not a store page";
        QTest::newRow("too large") << "large" << "too large";
        QTest::newRow("found") << "" << "";
    }
    void scraperKeepsWhatWasTypedAndSaysWhy()
    {
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        AdminFixture f;
        // Restores the shared fetcher's timeout and size limit when the test ends, so later tests
        // see the old limits.
        PageLimits limits;
        // With a 400 ms timeout, the usual 300 ms delay still answers in time, and the "slow"
        // row's 3000 ms does not.
        PageFetcher::shared().setTimeoutMs(400);
        FakeBackend::Reply page = pageReply(reviewedStorePage(f.backend.baseUrl()));
        // The delay leaves time to type the icon and screenshot before the scraper's answer
        // arrives.
        page.delayMs = 300;
        if (failure == QLatin1String("slow"))
            page.delayMs = 3000;
        else if (failure == QLatin1String("404"))
            page.status = 404;
        else if (failure == QLatin1String("other"))
            page.body = "<html><body><p>a blog</p></body></html>";
        else if (failure == QLatin1String("large"))
            PageFetcher::shared().setMaxBytes(64);
        // Passing the reply skips openReview's wait, so the form is still loading when the next
        // line checks it.
        InitialReviewForm *form = openReview(f, page);
        QCOMPARE(form->scrapeStatus(), QStringLiteral("Loading the store page..."));
        const QString mine = f.backend.baseUrl() + QStringLiteral("/mine.png");
        const QString shot = f.backend.baseUrl() + QStringLiteral("/s1.png");
        typeByHand(fieldOf(form, QStringLiteral("thumbnailField")), mine);
        fieldOf(form, QStringLiteral("screenshotField"))->setText(shot);
        fieldOf(form, QStringLiteral("screenshotField"))->button(QStringLiteral("checkButton"))->click();
        // Allows 15 s for scraping to finish, however the store page answers.
        QTRY_VERIFY_WITH_TIMEOUT(form->isScrapingDone(), 15000);
        // The typed icon stays, even in the "found" row where the scraped icon would otherwise
        // fill the field.
        QCOMPARE(fieldOf(form, QStringLiteral("thumbnailField"))->text(), mine);
        // Only the typed screenshot is listed; the scraped ones are not added next to it.
        QCOMPARE(form->screenshots(), QStringList{shot});
        // In the "found" row the status clears; in the others it ends with the row's reason.
        if (reason.isEmpty())
            QCOMPARE(form->scrapeStatus(), QString());
        else
            QVERIFY2(form->scrapeStatus().endsWith(reason), qPrintable(form->scrapeStatus()));

        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        press(form, "acceptButton");
        // The screenshots request is awaited before the bodies of both picture requests are read.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/set_app_screenshots")).size(), 1);
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_app_thumbnail")).json()["thumbnail"], Json(mine.toStdString()));
        QCOMPARE(f.backend.lastRequest(QStringLiteral("/set_app_screenshots")).json()["screenshots"],
                 Json::array({shot.toStdString()}));
    }

    void screenshotEntriesAreChecked_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("added");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("a script") << "javascript:alert(1)" << false;
        QTest::newRow("garbage") << "not an address" << false;
        // Only the http or https address is added; empty text, a file address, a script and plain
        // words are refused.
        QTest::newRow("a web address") << "https://cdn.localhost/x.png" << true;
    }
    void screenshotEntriesAreChecked()
    {
        QFETCH(QString, entry);
        QFETCH(bool, added);
        AdminFixture f;
        InitialReviewForm *form = openReview(f);
        // The list before the check, so an addition shows as one entry appended at the end.
        const QStringList before = form->screenshots();
        InputField *field = fieldOf(form, QStringLiteral("screenshotField"));
        field->setText(entry);
        field->button(QStringLiteral("checkButton"))->click();
        // Lets the check run before the list and the field are read.
        settle(20);
        if (added) {
            QCOMPARE(form->screenshots(), before + QStringList{entry});
            // An accepted entry is cleared from the field, ready for the next one.
            QCOMPARE(field->text(), QString());
            QVERIFY(field->errorText().isEmpty());
        } else {
            QCOMPARE(form->screenshots(), before);
            QVERIFY(!field->errorText().isEmpty());
            // A refused entry gets no avatar row: the number of screenshot avatars still equals
            // the old list's size.
            QCOMPARE(form->findChildren<QWidget *>(QStringLiteral("screenshotAvatar")).size(), before.size());
        }
    }

    // However many requests an acceptance makes, it tells one outcome: green only when all saved,
    // otherwise red, naming what was not saved and what was.
    void acceptanceTellsOneOutcome_data()
    {
        QTest::addColumn<QString>("broken");
        QTest::addColumn<FakeBackend::Reply>("reply");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("closes");
        // A default reply for the row where nothing is broken; it is never registered.
        const FakeBackend::Reply none;
        QTest::newRow("all saved") << "" << none << "add App Successful / Accepted" << true;
        QTest::newRow("AdMob id refused")
            << "/set_admob_id" << FakeBackend::envelope(400, "bad id")
            << "Not all saved / Not saved: the AdMob id (refused: bad id). Saved: the status, the app-ads line, the icon, "
               "the screenshots."
            << false;
        // A reply that is not an envelope, with status 500, is reported as the backend failing
        // with its HTTP code.
        QTest::newRow("screenshots not reached")
            << "/set_app_screenshots" << FakeBackend::Reply{.status = 500, .body = "down"}
            << "Not all saved / Not saved: the screenshots (the backend failed (HTTP 500)). Saved: the status, the "
               "AdMob id, the app-ads line, the icon."
            << false;
        // When set_admob_id fails with 502, the app-ads line is not sent at all, while the 400
        // refusal above still lets it go.
        QTest::newRow("AdMob id request fails, the line is not sent")
            << "/set_admob_id" << FakeBackend::Reply{.status = 502, .body = "down"}
            << "Not all saved / Not saved: the AdMob id (the backend failed (HTTP 502)), the app-ads line (not sent). "
               "Saved: the status, the icon, the screenshots."
            << false;
    }
    void acceptanceTellsOneOutcome()
    {
        QFETCH(QString, broken);
        QFETCH(FakeBackend::Reply, reply);
        QFETCH(QString, told);
        QFETCH(bool, closes);
        AdminFixture f;
        InitialReviewForm *form = openReview(f);
        if (!broken.isEmpty())
            f.backend.on(broken, reply);
        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        press(form, "acceptButton");
        // Exactly one message is told; after waiting a further 300 ms there must still be one,
        // which catches a late second message.
        QTRY_COMPARE(f.told.size(), 1);
        settle(300);
        QCOMPARE(f.told.size(), 1);
        QVERIFY2(f.told.first().startsWith(told), qPrintable(f.told.first()));
        // Only a full save closes the review and returns to /start.
        QCOMPARE(f.routes().last(), closes ? QStringLiteral("/start") : QStringLiteral("/AdminVerificationScreen_app"));
        // The app-ads request is missing only in the 502 row; in every other row it is sent once.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/set_txt_content")).size(), broken == QLatin1String("/set_admob_id")
                                                                                      && reply.status == 502 ? 0 : 1);
    }

    // The acceptance's answers and the list reload it starts come in either order: the admin
    // list is never left empty.
    void adminListSurvivesTheAnswersInEitherOrder_data()
    {
        QTest::addColumn<QString>("late");
        QTest::newRow("AdMob id answers after the reload") << "/set_admob_id";
        QTest::newRow("reload answers after the AdMob id") << "/get_all_apps";
    }
    void adminListSurvivesTheAnswersInEitherOrder()
    {
        QFETCH(QString, late);
        AdminFixture f;
        // What the reload returns: application 42 moved on to "pending_txt".
        const Json apps = Json::array({adminApp(41, "Earlier", "pending_txt"), adminApp(42, "Notes", "pending_txt"),
                                       adminApp(43, "Later", "init")});
        // The session starts with application 42 still at "init".
        f.session().adminApplications = Json::array({adminApp(41, "Earlier", "pending_txt"), adminApp(42, "Notes", "init"),
                                                     adminApp(43, "Later", "init")});
        // The list is opened before the review, so it is on screen while the store changes.
        auto *list = f.open(new AdminApplicationList, QStringLiteral("/AdminApplicationList_app"));
        InitialReviewForm *form = openReview(f);
        // Registered after openReview, which had set an empty reply, so the reload returns all
        // three applications.
        f.backend.on(QStringLiteral("/get_all_apps"), FakeBackend::envelope(200, Json{{"data", apps}, {"total", 3}}));
        // The late path gets the same reply it would normally give, only 800 ms later, so that it
        // answers after the other one.
        FakeBackend::Reply slow = late == QLatin1String("/get_all_apps")
            ? FakeBackend::envelope(200, Json{{"data", apps}, {"total", 3}})
            : FakeBackend::envelope(200, "saved");
        slow.delayMs = 800;
        f.backend.on(late, slow);
        typeByHand(fieldOf(form, QStringLiteral("pubTokenField")), goodToken);
        typeByHand(fieldOf(form, QStringLiteral("pubTxtField")), goodLine);
        press(form, "acceptButton");
        // The longer timeout covers the 800 ms delay.
        QTRY_COMPARE_WITH_TIMEOUT(f.told.size(), 1, 5000);
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/get_all_apps")).size(), 1);
        // Longer than the delay, so both answers have arrived before the store is checked.
        settle(1200);
        // Whichever order the answers came in, the store holds the reloaded applications and the
        // list shows three cards.
        QCOMPARE(f.session().adminApplications.get(), apps);
        QCOMPARE(list->cards().size(), 3);
    }

    void rejectionNeedsAReason_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("first review, empty") << "init" << "";
        // A reason made only of spaces counts as empty.
        QTest::newRow("first review, blanks") << "init" << "   ";
        QTest::newRow("second review, empty") << "pending_admin_txt_check" << "";
    }
    void rejectionNeedsAReason()
    {
        QFETCH(QString, status);
        QFETCH(QString, reason);
        AdminFixture f;
        f.backend.on(QStringLiteral("/change_app_status"), FakeBackend::envelope(200, "changed"));
        // Any status gets a reason field; the second-review row shows the rule is not limited to
        // the first review.
        auto *page = f.open(new ApplicationReviewScreen(status, QStringLiteral("Notes"), {}, 42, QStringLiteral("ftp://x"),
                                                        {}, {}, {}));
        InputField *field = fieldOf(page->form(), QStringLiteral("reasonField"));
        field->setText(reason);
        press(page->form(), "rejectButton");
        settle(200);
        // Nothing is sent while the reason is missing.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/change_app_status")).size(), 0);
        QVERIFY(field->errorText().contains(QStringLiteral("why")));
        field->setText(QStringLiteral("The store page shows another app."));
        press(page->form(), "rejectButton");
        // Once a reason is written, the same press sends one status change.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/change_app_status")).size(), 1);
    }
};

QUILLET_TEST(ReviewDecisionsTest)
#include "ReviewDecisionsTest.moc"
