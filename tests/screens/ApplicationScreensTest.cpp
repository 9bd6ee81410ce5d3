/*
 * Drives the application screens inside a WorkflowFixture and checks both what they show and what
 * they send. Data-driven cases map each application status, with an optional approval state, to a
 * list card's status line, workflow button and links, and to the workflow page's title, form,
 * confirm button and step colour. Other cases fill in forms against a FakeBackend, read back the
 * JSON bodies, and check the navigator's route list. The helpers at the top return a sentinel
 * instead of dereferencing a missing widget, so an absent view shows up as a readable comparison
 * failure. Tests that change session fields call settle() before checking, so the screens have
 * reacted to the store first.
 */
#include <QTest>

#include "ScreenShots.h"
#include "TestRegistry.h"
#include "WorkflowFixture.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "screens/adunits/AppInfoScreen.h"
#include "viewkit/AlertDialog.h"
#include "screens/applications/ApplicationHelpPages.h"
#include "api/records/Application.h"
#include "screens/applications/ApplicationCards.h"
#include "screens/applications/ApplicationList.h"
#include "screens/applications/ApplicationStatus.h"
#include "screens/applications/WorkflowStepIndicator.h"
#include "screens/applications/ApplicationDetailsForm.h"
#include "screens/applications/ApplicationsScreen.h"
#include "screens/applications/OwnershipProofForm.h"
#include "screens/applications/ApplicationWorkflowScreen.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/CardLinkButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/InputField.h"
#include "viewkit/MessageCard.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/TextCopy.h"
#include "viewkit/TitleText.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QString textOf(QWidget *root, const QString &objectName)
{
    auto *view = root->findChild<DetailText *>(objectName);
    return view ? view->text() : QStringLiteral("<none>");
}

// Returns an empty string when the card has no workflow button. The data rows use "" to mean "no
// button", so absence is compared through this empty label.
QString workflowLabel(QWidget *card)
{
    auto *button = card->findChild<PillButton *>(QStringLiteral("workflowButton"));
    return button ? button->property("label").toString() : QString();
}

// Returns "<missing>" both when the key is absent and when its value is not a JSON string. For
// example, the check for app_id "41" passes only if the id was sent as a string, not as a number.
QString stringMember(const Json &body, const char *key)
{
    return body.contains(key) && body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                                       : QStringLiteral("<missing>");
}

// The page on top of the navigator as a T (itself or a child), or nullptr.
template <typename T>
T *top(WorkflowFixture &f, const QString &objectName = {})
{
    // The page itself is tested before its children, because findChild only searches descendants.
    // An empty objectName accepts any name.
    QWidget *page = f.navigator->currentPage();
    if (auto *self = qobject_cast<T *>(page); self && (objectName.isEmpty() || self->objectName() == objectName))
        return self;
    // Yields nullptr when the navigator has no current page.
    return page ? page->findChild<T *>(objectName) : nullptr;
}

} // namespace

class ApplicationScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty approval becomes std::nullopt in the test. selectionAndDetails expects the
    // selected, details and ad-unit buttons to appear or vanish together. The last two rows show
    // that APPROVED wins over any status: the line reads "ready to use" and there is no workflow
    // button, even for "init".
    void cardPerStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("approval"); // "" none
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("workflow"); // "" no button
        QTest::addColumn<bool>("selectionAndDetails");
        QTest::addColumn<bool>("unitsEnabled");

        QTest::newRow("init") << "init" << "" << "checking:  ^^(under review)^^" << "review" << false << false;
        QTest::newRow("admin_reject_init")
            << "admin_reject_init" << "" << "rejected:  ^^(Not accepted)^^" << "edit data" << false << false;
        QTest::newRow("pending_txt") << "pending_txt" << "" << "accepted:  ^^ (verify your app)^^" << "Continue"
                                     << true << false;
        QTest::newRow("pending_admin_txt_check") << "pending_admin_txt_check" << ""
                                                 << "checking:  ^^(check app-ads.txt)^^" << "review" << true << false;
        QTest::newRow("admin_reject_txt")
            << "admin_reject_txt" << "" << "rejected:  ^^ (not accepted)^^" << "edit data" << true << false;
        QTest::newRow("pending_admob_approval without state")
            << "pending_admob_approval" << "" << "admob:  ^^admob Approval ^^" << "Continue" << true << false;
        QTest::newRow("pending_admob_approval with state") << "pending_admob_approval" << "IN_REVIEW"
                                                           << "admob:  ^^IN_REVIEW^^" << "Continue" << true << false;
        QTest::newRow("unknown status") << "archived" << "" << " ^^admob Approval^^" << "Continue" << true << false;
        QTest::newRow("APPROVED overrides the status")
            << "pending_txt" << "APPROVED" << " ^^ready to use^^" << "" << true << true;
        QTest::newRow("APPROVED even in first review") << "init" << "APPROVED" << " ^^ready to use^^" << "" << false
                                                       << true;
    }
    void cardPerStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, approval);
        QFETCH(QString, line);
        QFETCH(QString, workflow);
        QFETCH(bool, selectionAndDetails);
        QFETCH(bool, unitsEnabled);
        // Every row stores exactly one application, id 7, so the list must build exactly one card.
        WorkflowFixture f;
        f.session().applications =
            Json::array({application(7, status.toStdString(),
                                     approval.isEmpty() ? std::nullopt : std::optional(approval.toStdString()))});
        auto *list = f.open(new ApplicationList);
        QCOMPARE(list->cards().size(), 1);
        QWidget *card = list->cards().first();
        QCOMPARE(textOf(card, QStringLiteral("statusLine")), line);
        QCOMPARE(workflowLabel(card), workflow);
        QCOMPARE(card->findChild<QWidget *>(QStringLiteral("selectedButton")) != nullptr, selectionAndDetails);
        QCOMPARE(card->findChild<QWidget *>(QStringLiteral("detailsButton")) != nullptr, selectionAndDetails);
        auto *units = card->findChild<CardLinkButton *>(QStringLiteral("adUnitButton"));
        QCOMPARE(units != nullptr, selectionAndDetails);
        // The ad-unit link is blue and opens AdUnitsScreen only when enabled; otherwise it is grey
        // and pressing it leaves the list on top.
        if (units) {
            QCOMPARE(units->property("colour").value<QColor>(),
                     unitsEnabled ? NamedColors::blueAccent() : NamedColors::grey());
            units->press();
            settle(60);
            const bool opened = top<AdUnitsScreen>(f) != nullptr;
            QCOMPARE(opened, unitsEnabled);
            // When nothing opened, the list is still on top, so a filler page is pushed first.
            // Without it, the popNow in the details branch would remove the list instead of the
            // ad-units page.
            if (!opened)
                f.navigator->pushNow(PageRoute{{QStringLiteral("/filler"), {}}, [] { return new QWidget; }});
        }
        if (auto *details = card->findChild<CardLinkButton *>(QStringLiteral("detailsButton"))) {
            // Returns to the list before pressing details, so top() finds the info page and not
            // the ad-units screen.
            f.navigator->popNow();
            settle(20);
            details->press();
            settle(60);
            // Eight texts in the order of the info page's labels.
            auto *info = top<AppInfoScreen>(f);
            QVERIFY(info);
            auto *name = info->findChild<TextCopy *>(QStringLiteral("info_app Name"));
            QVERIFY(name);
            // Checks that the info page shows exactly eight copyable texts.
            QCOMPARE(info->findChildren<TextCopy *>().size(), 8);
        }
        // The "app : App 7" head appears only on cards whose status is "init", whatever the
        // approval says.
        const bool initHead = status == QStringLiteral("init");
        QCOMPARE(textOf(card, QStringLiteral("applicationHead")) == QStringLiteral("^^app : ^^ App 7"), initHead);
    }

    // Three applications are stored, and the session's admobAppId picks the one whose
    // selectedButton reports selected=true. Changing it from 2 to 3 must move the selection
    // without reopening the list.
    void exactlyTheSelectedApplicationIsGreenAndFollowsTheStore()
    {
        WorkflowFixture f;
        f.session().applications = Json::array({application(1, "pending_txt"), application(2, "pending_txt"),
                                                   application(3, "pending_admob_approval", "APPROVED")});
        f.session().admobAppId = 2;
        auto *list = f.open(new ApplicationList);
        // Collects the appId of every card whose selected button is on, so a wrong second
        // selection would show up as an extra id.
        auto selectedIds = [&] {
            QList<qint64> ids;
            for (QWidget *card : list->cards()) {
                auto *button = card->findChild<QWidget *>(QStringLiteral("selectedButton"));
                if (button && button->property("selected").toBool())
                    ids << card->property("appId").toLongLong();
            }
            return ids;
        };
        QCOMPARE(selectedIds(), QList<qint64>{2});
        f.session().admobAppId = 3;
        settle(50);
        QCOMPARE(selectedIds(), QList<qint64>{3});
        grabShots(&f.window, QStringLiteral("application-list"));
    }

    // Replacing the stored array must rebuild the cards in place: the count goes from 1 to 2, and
    // card 1's label changes from "review" to "Continue" as its status moves from init to
    // pending_txt.
    void listRebuildsWhenTheStoredListChanges()
    {
        WorkflowFixture f;
        f.session().applications = Json::array({application(1, "init")});
        auto *list = f.open(new ApplicationList);
        QCOMPARE(workflowLabel(list->cards().first()), QStringLiteral("review"));
        f.session().applications = Json::array({application(1, "pending_txt"), application(2, "init")});
        settle(50);
        QCOMPARE(list->cards().size(), 2);
        QCOMPARE(workflowLabel(list->cards().first()), QStringLiteral("Continue"));
        // A record that does not read leaves a usable page with a notice.
        Json broken = application(3, "init");
        // Removing "status" makes the record unreadable. The list must then drop all cards and
        // show a child named listError instead of failing.
        broken.erase("status");
        f.session().applications = Json::array({broken});
        settle(50);
        QVERIFY(list->cards().isEmpty());
        QVERIFY(list->findChild<QWidget *>(QStringLiteral("listError")));
    }

    // A long list shows its first cards at once and the others after the page's first frame; a
    // list built in parts ends with the cards of one built at once, in order and on screen, and a
    // reload half-way leaves only the new list's cards.
    void longListComesInPartsAndEndsAsOneBuild()
    {
        // The data gives 40 apps with mixed cards. The status is statuses[id % 4] and the approval
        // is APPROVED unless id % 3 is zero. For example, id 3 gives pending_admob_approval with
        // no approval, and id 4 gives init with APPROVED.
        WorkflowFixture f;
        const char *const statuses[] = {"init", "pending_txt", "admin_reject_init", "pending_admob_approval"};
        Json stored = Json::array();
        for (int id = 1; id <= 40; ++id)
            stored.push_back(application(id, statuses[id % 4], id % 3 ? std::optional<std::string>("APPROVED")
                                                                       : std::nullopt));
        f.session().applications = stored;
        // One line per card: id, status line, workflow label and whether an ad-unit button exists.
        // Two builds with equal lists matched card for card.
        auto signature = [](const QList<QWidget *> &cards) {
            QStringList out;
            for (QWidget *card : cards)
                out << QStringLiteral("%1 %2 %3 %4")
                           .arg(card->property("appId").toLongLong())
                           .arg(textOf(card, QStringLiteral("statusLine")), workflowLabel(card))
                           .arg(card->findChild<QWidget *>(QStringLiteral("adUnitButton")) != nullptr);
            return out;
        };
        // The reference is built in one call with no parent and deleted once its signature is
        // taken, so it never touches the fixture window.
        const QList<QWidget *> atOnce = ApplicationCards::build(Application::listFrom(stored), nullptr);
        const QStringList expected = signature(atOnce);
        qDeleteAll(atOnce);

        // The list is not opened yet, so only cardsAtOnce cards exist. Even after events run, it
        // stays incomplete until it has been painted.
        auto *list = new ApplicationList;
        QCOMPARE(list->cards().size(), ApplicationList::cardsAtOnce);
        settle(30);
        QVERIFY2(!list->complete(), "the rest waits for the page to be painted");
        f.open(list);
        QTRY_VERIFY(list->complete());
        QCOMPARE(signature(list->cards()), expected);
        settle(30);
        // Each card must be visible and lie strictly below the previous one, which proves the
        // parts were laid out in list order.
        int lastTop = -1;
        for (QWidget *card : list->cards()) {
            QVERIFY(card->isVisible());
            const int top = card->mapTo(list, QPoint()).y();
            QVERIFY(top > lastTop);
            lastTop = top;
        }

        Json replaced = Json::array();
        for (int id = 101; id <= 130; ++id)
            replaced.push_back(application(id, "pending_txt"));
        // A rebuild starts, showing only its first part, and the stored list is then replaced
        // while the rest is still pending.
        list->rebuild();
        QCOMPARE(list->cards().size(), ApplicationList::cardsAtOnce);
        QVERIFY(!list->complete());
        f.session().applications = replaced;
        QTRY_VERIFY(list->complete());
        settle(50);
        QList<qint64> ids;
        for (QWidget *card : list->cards())
            ids << card->property("appId").toLongLong();
        QCOMPARE(ids.size(), 30);
        QCOMPARE(ids.first(), 101);
        QCOMPARE(ids.last(), 130);
        // Counting applicationCard children, not just cards(), shows that no card from the
        // interrupted build is left in the widget tree.
        QCOMPARE(list->findChildren<QWidget *>(QStringLiteral("applicationCard")).size(), 30);
    }

    // form is "first" for ApplicationDetailsForm, "second" for OwnershipProofForm and "none" for
    // neither. An empty confirm means no ConfirmButton is expected. secondCircle is the second
    // colour returned by ApplicationStatus::steps.
    void workflowPagePerStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("cardTitle");
        QTest::addColumn<QString>("form"); // first, second or none
        QTest::addColumn<QString>("confirm"); // "" none
        QTest::addColumn<QColor>("secondCircle");

        const QColor grey200 = QColor::fromRgba(0xFFEEEEEE);
        QTest::newRow("newApp") << "newApp" << "Welcome" << "first" << "go for review" << grey200;
        QTest::newRow("init") << "init" << "Review Submission" << "first" << "" << grey200;
        QTest::newRow("admin_reject_init") << "admin_reject_init" << "Not accepted :" << "first" << "edit Data"
                                           << grey200;
        QTest::newRow("pending_txt") << "pending_txt" << "2- Verify Your App" << "second" << "fo for review" << grey200;
        QTest::newRow("pending_admin_txt_check")
            << "pending_admin_txt_check" << "Final Review" << "second" << "" << NamedColors::blue();
        QTest::newRow("admin_reject_txt") << "admin_reject_txt" << "Not accepted :" << "second" << "fo for review"
                                          << NamedColors::red();
        QTest::newRow("pending_admob_approval")
            << "pending_admob_approval" << "AdMob Verification" << "none" << "" << NamedColors::green();
        QTest::newRow("unknown") << "archived" << "AdMob Verification" << "none" << "" << NamedColors::green();
    }
    void workflowPagePerStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, cardTitle);
        QFETCH(QString, form);
        QFETCH(QString, confirm);
        QFETCH(QColor, secondCircle);
        WorkflowFixture f;
        ApplicationWorkflowScreen::Parameters p;
        p.status = status;
        p.name = QStringLiteral("Puzzle");
        p.url = QStringLiteral("https://127.0.0.1/puzzle");
        p.description = QStringLiteral("A puzzle");
        p.platform = QStringLiteral("IOS");
        p.txtUrl = QStringLiteral("https://127.0.0.1/blog");
        p.txtContent = QStringLiteral("example.invalid, pub-1, DIRECT");
        p.appId = 5;
        auto *page = f.open(new ApplicationWorkflowScreen(p));

        // The title is taken from ApplicationStatus directly with no approval, so it checks the
        // status mapping apart from the page.
        const ApplicationStatus::Message message = ApplicationStatus::messageCard(status, std::nullopt);
        QCOMPARE(message.title, cardTitle);
        QCOMPARE(ApplicationStatus::steps(status).second, secondCircle);
        QCOMPARE(page->findChild<WorkflowStepIndicator *>()->status(), status);
        QCOMPARE(page->findChild<ApplicationDetailsForm *>() != nullptr, form == QStringLiteral("first"));
        QCOMPARE(page->findChild<OwnershipProofForm *>() != nullptr, form == QStringLiteral("second"));
        auto *button = page->findChild<ConfirmButton *>();
        QCOMPARE(button != nullptr, !confirm.isEmpty());
        if (button)
            QCOMPARE(button->findChild<TitleText *>()->text(), confirm);
        // In "init" the data is read-only: there are no input fields, and four copyable texts show
        // the submitted values.
        if (status == QStringLiteral("init")) {
            // Read-only data.
            QVERIFY(!page->findChild<InputField *>());
            QCOMPARE(page->findChildren<TextCopy *>().size(), 4);
        }
        if (status == QStringLiteral("pending_admin_txt_check"))
            QVERIFY(!page->findChild<InputField *>());
        // After a rejected proof, the blog field starts with the earlier txtUrl. For pending_txt,
        // it starts empty even though p.txtUrl is set.
        if (status == QStringLiteral("admin_reject_txt"))
            QCOMPARE(page->findChild<InputField *>(QStringLiteral("blogUrlField"))->text(), p.txtUrl);
        if (status == QStringLiteral("pending_txt"))
            QCOMPARE(page->findChild<InputField *>(QStringLiteral("blogUrlField"))->text(), QString());
        // Screenshots are taken for only two statuses, and only when grabbing() is on.
        if (grabbing() && (status == QStringLiteral("newApp") || status == QStringLiteral("admin_reject_txt")))
            grabShots(&f.window, QStringLiteral("workflow-") + status);
    }

    // A new application with no description gets "<name> application" as its description, both in
    // the request body and in the form's own field.
    void newApplicationWithoutDescriptionIsSentAsNameApplication()
    {
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/add_app"), FakeBackend::envelope(200, "added"));
        auto *page = f.open(new ApplicationWorkflowScreen(ApplicationWorkflowScreen::Parameters::newApplication()));
        auto *form = page->findChild<ApplicationDetailsForm *>();
        QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("Puzzle Game"));
        QTest::keyClicks(form->urlField()->lineEdit(), QStringLiteral("https://127.0.0.1/store/puzzle"));
        // Chip index 1 is IOS, as the platform check below and the correction test's data show.
        form->platformChooser()->select(1);
        settle(20);
        // Enter on the form runs the confirm button.
        QTest::keyClick(form->nameField()->lineEdit(), Qt::Key_Return);
        // Waits until the backend has seen at least two requests, then until exactly one has gone
        // to /add_app.
        QVERIFY(f.backend.waitForRequests(2));
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/add_app")).size(), 1);
        const Json body = f.backend.lastRequest(QStringLiteral("/add_app")).json();
        QCOMPARE(stringMember(body, "name"), QStringLiteral("Puzzle Game"));
        QCOMPARE(stringMember(body, "description"), QStringLiteral("Puzzle Game application"));
        QCOMPARE(stringMember(body, "url"), QStringLiteral("https://127.0.0.1/store/puzzle"));
        QCOMPARE(stringMember(body, "platform"), QStringLiteral("IOS"));
        QCOMPARE(form->descriptionField()->text(), QStringLiteral("Puzzle Game application"));
        // On success the controller closes the page.
        QTRY_COMPARE(f.routes(), QStringList{QStringLiteral("/start")});
    }

    // A correction starts from everything that was sent, the platform included: resubmitting
    // never changes what the publisher did not touch.
    void refusedApplicationIsCorrectedFromItsValues_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("chip");
        QTest::newRow("IOS stays IOS") << "IOS" << 1;
        QTest::newRow("ANDROID stays ANDROID") << "ANDROID" << 0;
    }
    void refusedApplicationIsCorrectedFromItsValues()
    {
        QFETCH(QString, platform);
        QFETCH(int, chip);
        WorkflowFixture f;
        // The backend refuses the edit with status 500, so the page must stay open.
        f.backend.on(QStringLiteral("/edit_app"), FakeBackend::envelope(500, "no"));
        ApplicationWorkflowScreen::Parameters p;
        p.status = QStringLiteral("admin_reject_init");
        p.name = QStringLiteral("Puzzle");
        p.url = QStringLiteral("https://127.0.0.1/puzzle");
        p.description = QStringLiteral("A puzzle");
        p.platform = platform;
        p.appId = 41;
        p.rejectedReason = QStringLiteral("the link is broken");
        auto *page = f.open(new ApplicationWorkflowScreen(p));
        auto *form = page->findChild<ApplicationDetailsForm *>();
        QCOMPARE(form->nameField()->text(), p.name);
        QCOMPARE(form->urlField()->text(), p.url);
        QCOMPARE(form->descriptionField()->text(), p.description);
        QCOMPARE(form->platformChooser()->selectedIndex(), chip);
        form->confirmButton()->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/edit_app")).size(), 1);
        const Json body = f.backend.lastRequest(QStringLiteral("/edit_app")).json();
        // The id goes out as the string "41", not as a number.
        QCOMPARE(stringMember(body, "app_id"), QStringLiteral("41"));
        QCOMPARE(stringMember(body, "platform"), platform);
        QCOMPARE(stringMember(body, "name"), p.name);
        QCOMPARE(stringMember(body, "url"), p.url);
        QCOMPARE(stringMember(body, "description"), p.description);
        // A refusal keeps the page open with what was entered, and the button usable.
        QTRY_VERIFY(!form->confirmButton()->isLoading());
        QCOMPARE(f.routes().size(), 2);
        QCOMPARE(form->nameField()->text(), p.name);
    }

    // On pending_txt the proof form sends the typed address as txt_url along with the app id as a
    // string, and success pops back to /start.
    void proofAddressIsSent()
    {
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/provide_txt"), FakeBackend::envelope(200, "ok"));
        ApplicationWorkflowScreen::Parameters p;
        p.status = QStringLiteral("pending_txt");
        p.appId = 9;
        auto *page = f.open(new ApplicationWorkflowScreen(p));
        auto *form = page->findChild<OwnershipProofForm *>();
        QTest::keyClicks(form->blogUrlField()->lineEdit(), QStringLiteral("https://127.0.0.1/blog/app-ads.txt"));
        form->confirmButton()->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/provide_txt")).size(), 1);
        const Json body = f.backend.lastRequest(QStringLiteral("/provide_txt")).json();
        QCOMPARE(stringMember(body, "txt_url"), QStringLiteral("https://127.0.0.1/blog/app-ads.txt"));
        QCOMPARE(stringMember(body, "app_id"), QStringLiteral("9"));
        QTRY_COMPARE(f.routes(), QStringList{QStringLiteral("/start")});
    }

    void helpPages()
    {
        // The general help has 14 sections, with titles, images and texts kept as parallel lists
        // of equal length.
        const auto sections = ApplicationHelpPages::generalSections();
        QCOMPARE(sections.titles.size(), 14);
        QCOMPARE(sections.images.size(), 14);
        QCOMPARE(sections.texts.size(), 14);

        WorkflowFixture f;
        ApplicationWorkflowScreen::Parameters p;
        p.status = QStringLiteral("admin_reject_init");
        p.rejectedReason = QStringLiteral("the ^^link^^ is broken");
        // A rejected first step opens the rejection help. Escape closes it and leaves two routes,
        // so only the help page was removed.
        auto *page = f.open(new ApplicationWorkflowScreen(p));
        page->openHelp();
        settle(60);
        auto *help = top<StepGuideView>(f, QStringLiteral("rejectionHelp"));
        QVERIFY(help);
        QTest::keyClick(help, Qt::Key_Escape);
        QCOMPARE(f.routes().size(), 2);

        p.status = QStringLiteral("pending_txt");
        auto *other = f.open(new ApplicationWorkflowScreen(p));
        other->openHelp();
        settle(60);
        // A pending_txt page opens the general application help instead.
        QVERIFY(top<StepGuideView>(f, QStringLiteral("applicationHelp")));
    }

    // Button 1 opens the list only after /get_user_apps has answered, and then its loading state
    // clears. Button 0 opens an empty workflow page with status newApp and appId 0.
    void formsScreenOpensTheListOnceItArrived()
    {
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/get_user_apps"),
                     FakeBackend::envelope(200, Json{{"data", Json::array({application(1, "init")})}, {"total", 1}}));
        auto *forms = f.open(new ApplicationsScreen);
        grabShots(&f.window, QStringLiteral("forms-screen"));
        forms->button(1)->press();
        QTRY_VERIFY(top<ApplicationList>(f));
        QCOMPARE(top<ApplicationList>(f)->cards().size(), 1);
        QTRY_VERIFY(!forms->button(1)->isLoading());

        forms->button(0)->press();
        settle(60);
        auto *page = top<ApplicationWorkflowScreen>(f);
        QVERIFY(page);
        QCOMPARE(page->parameters().status, QStringLiteral("newApp"));
        QCOMPARE(page->parameters().appId, 0);
    }

    // In the smallest window the buttons keep their height (the column scrolls): no text is cut.
    void buttonsKeepTheirHeightInTheSmallestWindow()
    {
        WorkflowFixture f;
        auto *forms = f.open(new ApplicationsScreen);
        // The window is shrunk to 480x200 before checking that each of the four buttons is at
        // least its size-hint height.
        f.window.resize(480, 200);
        QTest::qWait(50);
        for (int i = 0; i < 4; ++i) {
            QWidget *button = forms->button(i);
            QVERIFY2(button->height() >= button->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(button->objectName()).arg(button->height()).arg(button->sizeHint().height())));
        }
    }

    // Button 3 first shows a confirm dialog, and the stored user name survives until that dialog
    // is confirmed. Confirming clears the name and leaves only the /sighUp_app route.
    void logoutAsksFirst()
    {
        WorkflowFixture f;
        auto *forms = f.open(new ApplicationsScreen);
        forms->button(3)->press();
        auto *dialog = f.window.findChild<AlertDialog *>();
        QVERIFY(dialog);
        QCOMPARE(f.session().userName.get(), QStringLiteral("demo_user"));
        QCOMPARE(dialog->findChild<DetailText *>(QStringLiteral("confirmQuestion"))->text(),
                 QStringLiteral("Log out of Quillet?"));
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogConfirm"))->press();
        QTRY_COMPARE(f.routes(), QStringList{QStringLiteral("/sighUp_app")});
        QCOMPARE(f.session().userName.get(), QString());
    }
};

// Registers the test class with the test runner.
QUILLET_TEST(ApplicationScreensTest)
#include "ApplicationScreensTest.moc"
