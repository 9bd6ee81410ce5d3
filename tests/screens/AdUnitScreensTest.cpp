/*
 * Drives the ad-unit screens through WorkflowFixture and its scripted backend. Covered here are
 * the unit list (staged building of long lists, hidden deleted units, token lines, empty state),
 * the create and delete dialogs with the requests they send, and the per-unit earnings rows and
 * their colours per period. The app info page's token line and its text contrast in both themes
 * are checked as well. Helpers at the top build unit and application JSON, read request members as
 * text and compute a contrast ratio; each test builds its own fixture.
 */
#include <QApplication>
#include <cmath>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "ScreenShots.h"
#include "TestRegistry.h"
#include "WorkflowFixture.h"
#include "api/records/Application.h"
#include "api/records/NetworkAdUnit.h"
#include "screens/adunits/AdUnitEarningsRows.h"
#include "screens/adunits/AdUnitEarningsScreen.h"
#include "screens/adunits/AdUnitsScreen.h"
#include "screens/adunits/AppInfoScreen.h"
#include "viewkit/AlertDialog.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Styles.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/DetailText.h"
#include "viewkit/ElidedValue.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/TextCopy.h"
#include "viewkit/ThemeMode.h"

namespace {

// A unit record; token and deleted are written only when given, so std::nullopt leaves the key
// out, which the tests use for a unit still waiting for its token.
Json unit(qint64 id, const char *name, std::optional<const char *> token, std::optional<bool> deleted,
          const char *type = "banner")
{
    Json u = {{"_id", "u" + std::to_string(id)}, {"id", id}, {"name", name}, {"type", type}};
    if (token)
        u["token"] = *token;
    if (deleted)
        u["is_deleted"] = *deleted;
    return u;
}

// The application the info page shows, with the AdMob approval state given.
Application infoApplication(const char *approvalState)
{
    // Only appApprovalState inside admob_data varies between calls; appId there is what the token
    // line shows once approved.
    return Application::fromJson(Json{{"platform", "android"}, {"status", "admob_approved"}, {"id", 5},
                                      {"user_id", 3}, {"name", "Puzzle"}, {"description", "about"},
                                      {"url", "https://127.0.0.1/p"}, {"created_at", 1}, {"last_status_change", 2},
                                      {"txt_content", "example.invalid, pub-1, DIRECT"},
                                      {"txt_url", "https://127.0.0.1/blog"},
                                      {"admob_data", {{"appId", "ca-app-pub-1~5"}, {"platform", "ANDROID"},
                                                      {"appApprovalState", approvalState}}}});
}

// Reads a request member as text so numbers and strings compare alike: a string comes back
// unquoted, and any other JSON value as its dump, e.g. 12 becomes "12". An absent key gives
// "<missing>".
QString member(const Json &body, const char *key)
{
    if (!body.contains(key))
        return QStringLiteral("<missing>");
    return body[key].is_string() ? QString::fromStdString(body[key].get<std::string>())
                                 : QString::fromStdString(body[key].dump());
}

AlertDialog *openDialog(QWidget &window)
{
    // The first AlertDialog anywhere under the window, or null when none is open.
    return window.findChild<AlertDialog *>();
}

// WCAG contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each sRGB channel is linearised (straight division below the 0.03928
    // threshold, power curve above) and weighted by its share of perceived brightness.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for white on black: (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Period changes with only the given periods filled; week and month default to empty changes.
PeriodChanges earnings(const Change &yesterday, const Change &week = {}, const Change &month = {})
{
    PeriodChanges m;
    m.yesterdayEarnings = yesterday;
    m.last7DaysEarnings = week;
    m.last28DaysEarnings = month;
    return m;
}

} // namespace

class AdUnitScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Many units: the first rows at once, the others after the page's first frame, in order, the
    // deleted ones hidden wherever they fall.
    void longUnitListComesInParts()
    {
        // Forty units, and every id divisible by 7 (7, 14, 21, 28, 35) is deleted, so five of the
        // forty rows stay hidden.
        WorkflowFixture f;
        Json units = Json::array();
        for (int id = 1; id <= 40; ++id) {
            const std::string name = "Unit " + std::to_string(id);
            const std::string token = "ca-app-pub-1/" + std::to_string(id);
            units.push_back(unit(id, name.c_str(), token.c_str(), id % 7 == 0));
        }
        // Built before it is shown: only the first rowsAtOnce rows exist, and the 30 ms settle
        // shows that the rest waits until the page is on screen.
        auto *screen = new AdUnitsScreen(4, units);
        QCOMPARE(screen->rows().size(), AdUnitsScreen::rowsAtOnce);
        settle(30);
        QVERIFY2(!screen->complete(), "the rest waits for the page to be painted");
        f.open(screen);
        QTRY_VERIFY(screen->complete());
        settle(30);
        const QList<QWidget *> rows = screen->rows();
        QCOMPARE(rows.size(), 40);
        int lastTop = -1;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i]->findChild<DetailText *>(QStringLiteral("adUnitName"))->text(),
                     QStringLiteral("Unit %1").arg(i + 1));
            // Row i holds the unit with id i + 1, so hidden rows are those where (i + 1) % 7 == 0.
            QCOMPARE(rows[i]->isVisible(), (i + 1) % 7 != 0);
            if (!rows[i]->isVisible())
                continue;
            // Visible rows must sit strictly lower one after another, which proves the later parts
            // were appended in order.
            const int top = rows[i]->mapTo(screen, QPoint()).y();
            QVERIFY(top > lastTop);
            lastTop = top;
        }
        // Thirty-five units are shown, so the empty-state widget must not exist.
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("adUnitsEmpty")));
    }

    void deletedUnitsAreHiddenAndTokensShown()
    {
        WorkflowFixture f;
        const Json units = Json::array({unit(1, "Top banner", "ca-app-pub-1/111", false),
                                        unit(2, "Old unit", "ca-app-pub-1/222", true),
                                        unit(3, "New unit", std::nullopt, std::nullopt, "rewarded")});
        // Three units: one with a token, one deleted, and one with neither a token nor a deleted
        // flag.
        auto *screen = f.open(new AdUnitsScreen(4, units));
        const QList<QWidget *> rows = screen->rows();
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows[0]->isVisible());
        // A deleted unit still gets a row, kept hidden, so rows() stays aligned with the input
        // list.
        QVERIFY(!rows[1]->isVisible());
        QVERIFY(rows[2]->isVisible());
        QCOMPARE(rows[0]->findChild<DetailText *>(QStringLiteral("adUnitName"))->text(),
                 QStringLiteral("Top banner"));
        QCOMPARE(rows[2]->findChild<DetailText *>(QStringLiteral("adUnitType"))->text(),
                 QStringLiteral("^^type :^^ rewarded"));

        // Label and value are sorted so the check does not depend on which side each text sits.
        auto tokenTexts = [](QWidget *row) {
            const auto *line = row->findChild<TextCopy *>();
            QStringList texts{line->findChild<DetailText *>(QStringLiteral("textCopyLabel"))->text(), line->value()};
            texts.sort();
            return texts;
        };
        QCOMPARE(tokenTexts(rows[0]), (QStringList{QStringLiteral("adunit token : "), QStringLiteral("ca-app-pub-1/111")}));
        // A unit without a token shows an "under review" label and a waiting message in place of
        // the token.
        QCOMPARE(tokenTexts(rows[2]),
                 (QStringList{QStringLiteral("it may take a while ..."), QStringLiteral("under review :")}));
        rows[2]->findChild<TextCopy *>()->copyButton()->click();
        // The copy button copies the line's value, here the waiting message, not the label.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("it may take a while ..."));
        grabShots(&f.window, QStringLiteral("ad-units"));
    }

    void formatButtonSendsItsValue_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        // The six formats in the order of their buttons, so index i selects values[i].
        const QStringList values{"banner", "interstitial", "rewarded_interstitial", "rewarded", "native_advanced",
                                 "app_open"};
        for (int i = 0; i < values.size(); ++i)
            QTest::newRow(qPrintable(values[i])) << i << values[i];
    }
    void formatButtonSendsItsValue()
    {
        QFETCH(int, index);
        QFETCH(QString, value);
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/create_adunit"), FakeBackend::envelope(200, "created"));
        auto *screen = f.open(new AdUnitsScreen(12, Json::array()));
        // Two routes: the start page and the units screen.
        QCOMPARE(f.routes().size(), 2);
        screen->formatButton(index)->press();
        QPointer<AlertDialog> dialog = openDialog(f.window);
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), QStringLiteral("add format : ") + value);
        if (index == 2 && grabbing())
            grabShots(&f.window, QStringLiteral("ad-unit-dialog"));
        auto *field = dialog->findChild<InputField *>(QStringLiteral("adUnitNameField"));
        QTest::keyClicks(field->lineEdit(), QStringLiteral("home screen"));
        // Return in the name field submits the dialog just as the add button would.
        QTest::keyClick(field->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/create_adunit")).size(), 1);
        const Json body = f.backend.lastRequest(QStringLiteral("/create_adunit")).json();
        QCOMPARE(member(body, "type"), value);
        QCOMPARE(member(body, "name"), QStringLiteral("home screen"));
        // app_id is the screen's application id; member() reads it as text, so a number 12 and a
        // string "12" both pass.
        QCOMPARE(member(body, "app_id"), QStringLiteral("12"));
        // Success closes the dialog and the screen.
        QTRY_VERIFY(!dialog);
        // A successful create closes the dialog and pops the units screen, back to the start page.
        QTRY_COMPARE(f.routes(), QStringList{QStringLiteral("/start")});
    }

    void rejectedNameOrRefusalKeepsTheDialog()
    {
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/create_adunit"), FakeBackend::envelope(400, "name taken"));
        auto *screen = f.open(new AdUnitsScreen(12, Json::array()));
        QPointer<AlertDialog> dialog = screen->openFormatDialog(QStringLiteral("banner"));
        auto *field = dialog->findChild<InputField *>(QStringLiteral("adUnitNameField"));
        auto *add = dialog->findChild<ConfirmButton *>(QStringLiteral("addAdUnitButton"));
        // "x!" fails the field's check, so the error shows while typing and the press below sends
        // nothing.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("x!"));
        QVERIFY(!field->errorText().isEmpty());
        add->press();
        // The button leaves its loading state even when validation stops the request.
        QTRY_VERIFY(!add->isLoading());
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/create_adunit")).size(), 0);
        QVERIFY(dialog);

        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("valid name"));
        add->press();
        // A valid name is sent; the backend answers 400, so the dialog and the screen both stay.
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/create_adunit")).size(), 1);
        QTRY_VERIFY(!add->isLoading());
        QVERIFY(dialog);
        QCOMPARE(f.routes().size(), 2);
        // Escape closes the dialog, not the page under it.
        QTest::keyClick(field->lineEdit(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        QCOMPARE(f.routes().size(), 2);
        // The name is shared by the dialogs of every format.
        QPointer<AlertDialog> next = screen->openFormatDialog(QStringLiteral("rewarded"));
        // The text typed in the banner dialog is already in the rewarded dialog's field.
        QCOMPARE(next->findChild<InputField *>(QStringLiteral("adUnitNameField"))->text(), QStringLiteral("valid name"));
    }

    void deleteAsksThenClosesOnSuccess_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::newRow("deleted") << true;
        QTest::newRow("refused") << false;
    }
    void deleteAsksThenClosesOnSuccess()
    {
        QFETCH(bool, succeeds);
        WorkflowFixture f;
        f.backend.on(QStringLiteral("/delete_adunit"), succeeds ? FakeBackend::envelope(200, "deleted")
                                                                : FakeBackend::envelope(500, "no"));
        // One visible unit with id 77, whose delete button the test presses.
        auto *screen = f.open(new AdUnitsScreen(12, Json::array({unit(77, "Top", "tok", false)})));
        screen->rows().first()->findChild<PillButton *>(QStringLiteral("deleteAdUnitButton"))->press();
        QPointer<AlertDialog> dialog = openDialog(f.window);
        QVERIFY(dialog);
        // Pressing delete only asks first; nothing is sent until the question is confirmed.
        QCOMPARE(f.backend.requestsTo(QStringLiteral("/delete_adunit")).size(), 0);
        // The question names the unit: the user sees what the button will delete.
        QCOMPARE(dialog->findChild<DetailText *>(QStringLiteral("confirmQuestion"))->text(),
                 QStringLiteral("Delete the ad unit \"Top\"?"));
        auto *confirm = dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogConfirm"));
        confirm->press();
        QTRY_COMPARE(f.backend.requestsTo(QStringLiteral("/delete_adunit")).size(), 1);
        QCOMPARE(member(f.backend.lastRequest(QStringLiteral("/delete_adunit")).json(), "adunit_id"),
                 QStringLiteral("77"));
        if (succeeds) {
            QTRY_VERIFY(!dialog);
            QTRY_COMPARE(f.routes(), QStringList{QStringLiteral("/start")});
        } else {
            // After a refusal the confirm button stops loading, while the dialog and the screen
            // stay so the user can retry or cancel.
            QTRY_VERIFY(!confirm->isLoading());
            QVERIFY(dialog);
            QCOMPARE(f.routes().size(), 2);
        }
    }

    // A deleted unit leaves every list at once: the dashboard's performance rows and the stored
    // application, long before the reload of the list comes back.
    void deletedUnitLeavesEveryListAtOnce()
    {
        WorkflowFixture f;
        // An application holding two units whose tokens match the two network ad units below, so
        // one delete must touch both lists.
        Json app = application(5, "pending_admob_approval", std::string("APPROVED"));
        app["adunits"] = Json::array({unit(77, "Top", "ca-app-pub-1/77", false), unit(78, "Bottom", "ca-app-pub-1/78", false)});
        f.session().applications = Json::array({app});
        f.session().networkAdUnits = Json::array(
            {Json{{"adUnitId", "ca-app-pub-1/77"}, {"displayName", "Top"}, {"adFormat", "BANNER"}},
             Json{{"adUnitId", "ca-app-pub-1/78"}, {"displayName", "Bottom"}, {"adFormat", "BANNER"}}});
        f.backend.on(QStringLiteral("/delete_adunit"), FakeBackend::envelope(200, "deleted"));
        // The reload of the application list is held for 20 seconds, so anything seen during the
        // test comes from the local update and not from the reload.
        f.backend.on(QStringLiteral("/get_user_apps"), {.status = 200, .body = "{}", .delayMs = 20000});
        // The earnings screen is opened first under /earnings, then the units screen on top, so
        // both are alive when the delete happens.
        auto *earnings = f.open(new AdUnitEarningsScreen, QStringLiteral("/earnings"));
        QCOMPARE(earnings->rows().size(), 2);
        auto *screen = f.open(new AdUnitsScreen(5, app["adunits"]));
        screen->rows().first()->findChild<PillButton *>(QStringLiteral("deleteAdUnitButton"))->press();
        QPointer<AlertDialog> dialog = openDialog(f.window);
        QVERIFY(dialog);
        dialog->findChild<ConfirmButton *>(QStringLiteral("confirmDialogConfirm"))->press();
        // The earnings screen drops the deleted unit's row while it stays open below.
        QTRY_COMPARE(earnings->rows().size(), 1);
        QCOMPARE(f.session().networkAdUnits.get().size(), 1u);
        // The network ad unit is matched to the deleted unit by its token; the other unit is kept.
        QVERIFY(f.session().networkAdUnits.get()[0]["adUnitId"] == "ca-app-pub-1/78");
        const Json units = f.session().applications.get()[0]["adunits"];
        // In the stored application the unit is flagged deleted rather than removed, so the list
        // keeps its length.
        QVERIFY(units[0]["is_deleted"] == true);
        QVERIFY(units[1]["is_deleted"] == false);
        QVERIFY(f.bannerTitles.contains(QStringLiteral("Ad unit deleted")));
        // Only the units screen is popped; the earnings screen below it stays.
        QTRY_COMPARE(f.routes(), (QStringList{QStringLiteral("/start"), QStringLiteral("/earnings")}));
    }

    // An application without ad units says so and offers the way to the first one.
    void noUnitsOffersCreate_data()
    {
        // Units are passed as serialised JSON and parsed inside the test.
        QTest::addColumn<QByteArray>("units");
        QTest::addColumn<bool>("empty");
        QTest::newRow("none") << QByteArray("[]") << true;
        // A list of only deleted units counts as empty, just like no list at all.
        QTest::newRow("only deleted ones") << QByteArray(Json::array({unit(1, "Old", "tok", true)}).dump().c_str()) << true;
        QTest::newRow("one shown") << QByteArray(Json::array({unit(2, "Top", "tok", false)}).dump().c_str()) << false;
    }
    void noUnitsOffersCreate()
    {
        QFETCH(QByteArray, units);
        QFETCH(bool, empty);
        WorkflowFixture f;
        auto *screen = f.open(new AdUnitsScreen(12, Json::parse(units.toStdString())));
        auto *create = screen->findChild<ConfirmButton *>(QStringLiteral("createAdUnitButton"));
        // The create button is built only for the empty state.
        QCOMPARE(create != nullptr, empty);
        if (!empty)
            return;
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("adUnitsEmpty"))->isVisible());
        if (QTest::currentDataTag() == QByteArray("none"))
            grabShots(&f.window, QStringLiteral("adunits-empty"), {480, 900, 1280});
        create->press();
        QPointer<AlertDialog> dialog = openDialog(f.window);
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<InputField *>(QStringLiteral("adUnitNameField")));
        // Opening the create dialog sends nothing to the backend.
        QCOMPARE(f.backend.requests().size(), 0);
    }

    void metricColour_data()
    {
        QTest::addColumn<QStringList>("pair");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("position");
        QTest::addColumn<QColor>("colour");
        // The expected colours come from the same style calls the rows use, so a theme change
        // moves both sides together.
        const QColor green = Styles::positiveTextColor(nullptr);
        const QColor orange = Styles::warningTextColor(nullptr);
        const QColor grey = NamedColors::grey();
        const QString yesterday = AdUnitEarningsRows::yesterday;
        const QStringList up{"250000.0", "12.50%"};
        const QStringList down{"-250000.0", "-12.50%"};
        QTest::newRow("rise value") << up << yesterday << 0 << green;
        QTest::newRow("rise percent") << up << yesterday << 1 << green;
        QTest::newRow("fall value") << down << yesterday << 0 << orange;
        QTest::newRow("fall percent") << down << yesterday << 1 << orange;
        // Zero counts as a rise: both positions are green.
        QTest::newRow("zero") << QStringList{"0", "0.00%"} << yesterday << 1 << green;
        // A value that is not a number counts as 0, and so as green.
        QTest::newRow("not a number counts 0") << QStringList{"..."} << yesterday << 0 << green;
        // A pair with no second entry has no percent, so that position is grey.
        QTest::newRow("no percent text") << QStringList{"..."} << yesterday << 1 << grey;
        // A period the rows do not know gives grey, whatever the change.
        QTest::newRow("unknown period") << up << QStringLiteral("Today") << 0 << grey;
    }
    void metricColour()
    {
        QFETCH(QStringList, pair);
        QFETCH(QString, period);
        QFETCH(int, position);
        QFETCH(QColor, colour);
        // The pair sits at index 1 behind an empty entry, so the colour must come from the index
        // passed, not from the first entry.
        const QList<PeriodChanges> metrics{earnings({}), earnings(pair)};
        QCOMPARE(_getMetricColor(metrics, 1, period, position), colour);
        // The other periods read their own pairs.
        const QList<PeriodChanges> weekly{earnings({}, pair, {})};
        if (period == AdUnitEarningsRows::yesterday)
            QCOMPARE(_getMetricColor(weekly, 0, AdUnitEarningsRows::last7Days, position), colour);
    }

    void unitEarningsRowsFollowThePeriod()
    {
        const QList<PeriodChanges> metrics{
            earnings({"250000.0", "12.50%"}, {"-250000.0", "-12.50%"}, {"..."})};
        // Builds the rows for one period and returns each styled run as text@colour; the rows have
        // no parent, so they are deleted here.
        auto texts = [&](const QString &period) {
            const QList<QWidget *> rows = AdUnitEarningsRows::build(
                {NetworkAdUnit::fromJson(Json{{"displayName", "Home"}, {"adFormat", "BANNER"}})}, metrics, nullptr,
                period);
            auto *label = rows.first()->findChild<MarkupLabel *>(QStringLiteral("unitEarnings"));
            QStringList out;
            for (const StyledRun &run : label->runs())
                out << run.text + QLatin1Char('@') + run.color.name();
            qDeleteAll(rows);
            return out;
        };
        // The theme's readable green and orange.
        const QString rise = QLatin1Char('@') + Styles::positiveTextColor(nullptr).name();
        const QString fall = QLatin1Char('@') + Styles::warningTextColor(nullptr).name();
        // The value run and the percent run share the change's colour, with a grey " | " between
        // them; 250000.0 is expected to show as "0.250$".
        QCOMPARE(texts(AdUnitEarningsRows::yesterday),
                 (QStringList{"0.250$" + rise, " | @#9e9e9e", "12.50%" + rise}));
        QCOMPARE(texts(AdUnitEarningsRows::last7Days),
                 (QStringList{"-0.250$" + fall, " | @#9e9e9e", "-12.50%" + fall}));
        // A change of only "..." gives one run, in the rise colour, as a non-number counts as 0.
        QCOMPARE(texts(AdUnitEarningsRows::last28Days), (QStringList{"..." + rise}));
    }

    void performanceScreenComputesOncePerUnit()
    {
        WorkflowFixture f;
        // Without network ad units the screen builds no rows; it is not opened, only constructed.
        AdUnitEarningsScreen empty;
        QVERIFY(empty.rows().isEmpty());

        f.session().networkAdUnits = Json::array(
            {Json{{"adUnitId", "u1"}, {"displayName", "Home banner"}, {"adFormat", "BANNER"}},
             Json{{"adUnitId", "u2"}, {"displayName", "Level end"}, {"adFormat", "INTERSTITIAL"}}});
        auto *screen = f.open(new AdUnitEarningsScreen);
        // One metrics entry and one row for each of the two network units.
        QCOMPARE(screen->adUnitMetrics().size(), 2);
        QCOMPARE(screen->rows().size(), 2);
        QCOMPARE(screen->selectedPeriod(), AdUnitEarningsRows::yesterday);
        // The third choice of the period selector is the last 28 days; the rows are rebuilt for it
        // and still number two.
        screen->periodSelector()->select(2);
        QTRY_COMPARE(screen->selectedPeriod(), AdUnitEarningsRows::last28Days);
        QTRY_COMPARE(screen->rows().size(), 2);
        // The second row keeps the second unit's format after the rebuild.
        QCOMPARE(screen->rows().at(1)->findChild<DetailText *>(QStringLiteral("unitFormat"))->text(),
                 QStringLiteral("INTERSTITIAL"));
        grabShots(&f.window, QStringLiteral("unit-performance"), {600, 1280}, 400);
    }

    void appInfoShowsTheTokenOnlyWhenApproved_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("tokenLine");
        QTest::newRow("approved") << "APPROVED" << "ca-app-pub-1~5";
        // Any state other than approved shows the waiting message in place of the app id.
        QTest::newRow("pending") << "pending_admob_approval" << "waiting for AdMob verification.";
    }
    void appInfoShowsTheTokenOnlyWhenApproved()
    {
        QFETCH(QString, state);
        QFETCH(QString, tokenLine);
        WorkflowFixture f;
        auto *screen = f.open(new AppInfoScreen(infoApplication(qPrintable(state))));
        // The info page builds eight copy lines, whatever the approval state.
        QCOMPARE(screen->findChildren<TextCopy *>().size(), 8);
        const auto *line = screen->findChild<TextCopy *>(QStringLiteral("info_token"));
        const QStringList texts{line->findChild<DetailText *>(QStringLiteral("textCopyLabel"))->text(), line->value()};
        // count() is used so that the order of label and value does not matter.
        QCOMPARE(texts.count(QStringLiteral("token")), 1);
        QCOMPARE(texts.count(tokenLine), 1);
        if (state == QStringLiteral("APPROVED"))
            grabShots(&f.window, QStringLiteral("app-info"));
    }

    // The rows are dark blue cards in both themes.
    void appInfoTextsReadableInBothThemes()
    {
        WorkflowFixture f;
        auto *screen = f.open(new AppInfoScreen(infoApplication("APPROVED")));
        // Each text colour is checked against two card colours, and must be readable on both.
        const QColor cardEnds[] = {NamedColors::blue900(), QColor::fromRgba(0xFF1E2A3A)};
        const bool wasDark = ThemeMode::isModeDark().get();
        // Puts back the previous theme even when a failed check leaves the test early.
        const auto restore = qScopeGuard([wasDark] { ThemeMode::isModeDark().set(wasDark); });
        for (bool dark : {true, false}) {
            ThemeMode::isModeDark().set(dark);
            // Lets the theme change reach the widgets before their colours are read.
            QCoreApplication::processEvents();
            for (auto *line : screen->findChildren<TextCopy *>()) {
                for (const char *part : {"textCopyLabel", "textCopyValue"}) {
                    QColor color;
                    // A part may be a DetailText, read through its first styled run, or an
                    // ElidedValue with its own text colour; a part found in neither form leaves
                    // the colour invalid and fails.
                    if (const auto *view = line->findChild<DetailText *>(QLatin1String(part))) {
                        QVERIFY(!view->label()->runs().isEmpty());
                        color = view->label()->runs().first().color;
                    } else if (const auto *value = line->findChild<ElidedValue *>(QLatin1String(part))) {
                        color = value->textColor();
                    }
                    QVERIFY2(color.isValid(), part);
                    for (const QColor &card : cardEnds)
                        QVERIFY2(contrast(color, card) >= 4.5, qPrintable(QStringLiteral("%1 %2 %3 on %4")
                                                                             .arg(line->objectName(), QLatin1String(part),
                                                                                  color.name(), card.name())));
                }
            }
        }
    }
};

QUILLET_TEST(AdUnitScreensTest)
#include "AdUnitScreensTest.moc"
