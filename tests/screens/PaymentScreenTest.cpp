/*
 * Tests PayoutCard, PaymentScreen and WalletForm using StatisticsFixture. The fixture provides a
 * settable clock, a fake backend, and show(), which places a widget in a window of a given width
 * and, when its third argument is true, under a navigator. Ring sections, centre labels and line
 * texts are checked against the session's totalAmount and the clock. Wallet lines and buttons are
 * checked against the session's userRecord. The WalletForm tests follow the login, get_user and
 * save requests and the navigation that results.
 */
#include <QtTest>

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QLabel>

#include "StatisticsFixture.h"
#include "common/ManualTimerSource.h"
#include "common/TimerSource.h"
#include "TestRegistry.h"
#include "viewkit/RingChart.h"
#include "screens/dashboard/PayoutCard.h"
#include "screens/payment/WalletForm.h"
#include "screens/payment/PaymentScreen.h"
#include "viewkit/Styles.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/PillButton.h"
#include "viewkit/ElidedValue.h"
#include "viewkit/InputField.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/MarkupView.h"
#include "viewkit/TitleText.h"

namespace {

// 10 days before the pay date in a 30-day month: two thirds of it have run.
const QDateTime tenDaysBefore(QDate(2026, 9, 11), QTime(0, 0));

// The CARD property is always present. The WALLET property is added only when withWalletAddress is
// true, so a wallet with a card but no address can be built.
Json wallet(qint64 id, bool withWalletAddress)
{
    Json properties = Json::array({Json{{"name", "CARD"}, {"value", "6037991234567890"}, {"type", "STRING"}, {"_id", "c1"}}});
    if (withWalletAddress)
        properties.push_back(Json{{"name", "WALLET"}, {"value", "TQ3h8n1v9x2s"}, {"type", "STRING"}, {"_id", "w1"}});
    return Json{{"id", id},
                {"name", "Sara Karimi"},
                {"type", "BANK"},
                {"is_current_payment_method", true},
                {"properties", properties}};
}

// A complete user record built around the given wallets array, so the wallets are the only part
// that differs between tests.
Json userWith(const Json &wallets)
{
    return Json{{"username", "demo"},       {"email", "demo@example.com"}, {"phone", ""},
                {"verified", true},         {"is_admin", false},           {"full_name", "Sara Karimi"},
                {"secondary_phone", ""},    {"telegram_id", ""},           {"wallets", wallets}};
}

// Every text inside a labelled line (label and value), sorted.
QStringList textsOf(const QWidget *root, const char *objectName)
{
    // A missing line yields an empty list instead of failing.
    const auto *line = root->findChild<QWidget *>(QString::fromLatin1(objectName));
    if (!line)
        return {};
    QStringList texts;
    // Texts from MarkupViews (usually the label) and values from ElidedValues are both collected.
    for (const MarkupView *view : line->findChildren<MarkupView *>())
        texts.append(view->text());
    for (const ElidedValue *value : line->findChildren<ElidedValue *>())
        texts.append(value->value());
    // Sorting makes the comparisons independent of widget order. Texts that start with a space or
    // a digit sort before those that start with letters.
    texts.sort();
    return texts;
}

// Rounds to two decimals, so 66.666… compares as 66.67.
QList<double> valuesOf(const QList<RingChartData> &sections)
{
    QList<double> values;
    for (const RingChartData &section : sections)
        values.append(std::round(section.value * 100) / 100);
    return values;
}

QList<qreal> drawnSlices(RingChart *pie)
{
    // Assumes the chart's first series is the pie series the RingChart draws.
    auto *series = static_cast<QPieSeries *>(pie->chart()->series().first());
    QList<qreal> values;
    for (const QPieSlice *slice : series->slices())
        values.append(slice->value());
    return values;
}

} // namespace

class PaymentScreenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cardRingAtFortyFiveDollars()
    {
        StatisticsFixture fixture;
        fixture.clock.set(tenDaysBefore);
        SessionStore::instance().totalAmount = 45'000'000;
        auto *card = new PayoutCard;
        auto shown = StatisticsFixture::show(card, 380);
        RingChart *pie = card->pie();
        // The two income sections add up to 100, as do the two time sections. The centre shows
        // their mean: (45 + 66.67) / 2 = 55.83.
        QCOMPARE(valuesOf(pie->sections()), (QList<double>{45, 55, 66.67, 33.33}));
        QCOMPARE(pie->centreLabel()->text(), QStringLiteral("55.83 %"));
        QCOMPARE(textsOf(card, "incomeLine"), (QStringList{"45.000 $ ", "INCOME"}));
        QCOMPARE(textsOf(card, "payDateLine"), (QStringList{"10 days left", "pay Date :"}));

        // Pointing at a section raises it and shows its own value; leaving it shows the mean again.
        QTest::mouseMove(pie, pie->sectionCentre(2).toPoint());
        QTRY_COMPARE(card->touchedIndex(), 2);
        QCOMPARE(pie->touchedIndex(), 2);
        // A pointed-at section shows its value with no space before "%", while the mean keeps the
        // space.
        QCOMPARE(pie->centreLabel()->text(), QStringLiteral("66.67%"));
        // Moving to the centre of the hole leaves every section, so both the card and the chart
        // report index -1.
        QTest::mouseMove(pie, QRectF(pie->rect()).center().toPoint());
        QTRY_COMPARE(card->touchedIndex(), -1);
        QCOMPARE(pie->centreLabel()->text(), QStringLiteral("55.83 %"));
    }

    void paymentTabAtFortyFiveDollars()
    {
        StatisticsFixture fixture;
        fixture.clock.set(tenDaysBefore);
        auto &session = SessionStore::instance();
        session.totalAmount = 45'000'000;
        session.userRecord = userWith(Json::array({wallet(7, true)}));
        auto *screen = new PaymentScreen;
        auto shown = StatisticsFixture::show(screen, 1280);
        // The tab's sections are half of the card's values (22.5 + 27.5 and 33.33 + 16.67 each add
        // up to 50). The centre shows their sum: 22.5 + 33.33 = 55.83, the same mean the card
        // shows.
        QCOMPARE(valuesOf(screen->pieData()), (QList<double>{22.5, 27.5, 33.33, 16.67}));
        QCOMPARE(screen->pie()->centreLabel()->text(), QStringLiteral("55.83 %"));
        QVERIFY(textsOf(screen, "nowLine").contains(QStringLiteral("^^now^^ : 45.000 $ ")));
        QCOMPARE(textsOf(screen, "incomeLine"), (QStringList{"45.000 $ / 100 $", "INCOME :"}));
        QCOMPARE(textsOf(screen, "minimumLine"), (QStringList{"100$", "min INCOME to pay:"}));
        QCOMPARE(textsOf(screen, "dateLine"), (QStringList{"10 days left", "Date : "}));
        QCOMPARE(textsOf(screen, "walletLine"), (QStringList{"TQ3h8n1v9x2s", "crypto wallet:"}));
        QCOMPARE(textsOf(screen, "cardLine"), (QStringList{"6037991234567890", "Bank Card:"}));
        // A record with a wallet gives the edit button.
        QVERIFY(screen->findChild<PillButton *>(QStringLiteral("editPaymentButton")));
    }

    // Income above the minimum payout makes the remainder negative: it is drawn empty while every
    // text keeps the computed values.
    void incomeAboveTheMinimumDrawsAnEmptySection()
    {
        StatisticsFixture fixture;
        fixture.clock.set(tenDaysBefore);
        SessionStore::instance().totalAmount = 150'000'000;
        auto *screen = new PaymentScreen;
        auto *card = new PayoutCard;
        auto shownScreen = StatisticsFixture::show(screen, 1280);
        auto shownCard = StatisticsFixture::show(card, 380);

        // The remainder is kept negative in the data: 100 − 150 = −50 on the card, and half of
        // that, −25, on the tab.
        QCOMPARE(valuesOf(screen->pieData()), (QList<double>{75, -25, 33.33, 16.67}));
        QCOMPARE(valuesOf(card->pie()->sections()), (QList<double>{150, -50, 66.67, 33.33}));
        for (RingChart *pie : {screen->pie(), card->pie()}) {
            // Only the drawing is clamped: the negative section becomes a zero slice with a zero
            // span, and no slice is below zero.
            QCOMPARE(drawnSlices(pie)[1], 0.0);
            for (qreal value : drawnSlices(pie))
                QVERIFY(value >= 0);
            QCOMPARE(pie->spans()[1], 0.0);
            // An uncapped mean: (150 + 66.67) / 2 = 108.33 on the card, and 75 + 33.33 on the tab.
            QCOMPARE(pie->centreLabel()->text(), QStringLiteral("108.33 %"));
        }
        // The longer mean stays inside the round hole, clear of the ring.
        for (RingChart *pie : {screen->pie(), card->pie()}) {
            const QLabel *centre = pie->centreLabel();
            // The text's measured width must stay within 85 % of the label's width.
            QVERIFY(QFontMetricsF(centre->font()).horizontalAdvance(centre->text()) <= centre->width() * 0.85);
        }
        QVERIFY(textsOf(screen, "incomeLine").contains(QStringLiteral("150.000 $ / 100 $")));
        const auto *percent = screen->findChild<QWidget *>(QStringLiteral("incomeLine"));
        // Looks for a MarkupLabel under the income line whose text is the uncapped percentage,
        // "150.00%".
        bool shownUncapped = false;
        for (const QWidget *child : percent->findChildren<QWidget *>()) {
            if (const auto *label = qobject_cast<const MarkupLabel *>(child))
                shownUncapped = shownUncapped || label->text() == QStringLiteral("150.00%");
        }
        QVERIFY(shownUncapped);
    }

    // A theme switch restyles kit views; the ring's centre text must follow it too.
    void ringCentreFollowsTheTheme()
    {
        StatisticsFixture fixture;
        SessionStore::instance().totalAmount = 45'000'000;
        // The starting theme is saved so that it can be restored at the end. The widgets are built
        // in the dark theme and then switched to light.
        const bool wasDark = Styles::appliedThemeIsDark();
        Styles::applyTheme(true);
        auto *card = new PayoutCard;
        auto *screen = new PaymentScreen;
        auto shownCard = StatisticsFixture::show(card, 380);
        auto shownScreen = StatisticsFixture::show(screen, 900);
        Styles::applyTheme(false);
        // Restyles each shown window's tree. The centre labels must then carry the light theme's
        // title colour.
        KitView::restyleTree(shownCard.window.get());
        KitView::restyleTree(shownScreen.window.get());
        for (RingChart *pie : {card->pie(), screen->pie()})
            QCOMPARE(pie->centreLabel()->palette().color(QPalette::WindowText), Styles::titleWidetColor(nullptr));
        Styles::applyTheme(wasDark);
    }

    void payDateLines_data()
    {
        // On the pay date itself, the card shows a prompt while the tab shows "0 days left". Past
        // the pay date, both count towards the next one.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("cardText");
        QTest::addColumn<QString>("tabText");
        QTest::newRow("ten days before") << tenDaysBefore << "10 days left" << "10 days left";
        QTest::newRow("on the pay date") << QDateTime(QDate(2026, 9, 21), QTime(10, 0)) << "reach the pay date"
                                         << "0 days left";
        QTest::newRow("after the pay date") << QDateTime(QDate(2026, 12, 25), QTime(10, 0)) << "26 days left"
                                            << "26 days left";
    }
    void payDateLines()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, cardText);
        QFETCH(QString, tabText);
        StatisticsFixture fixture;
        fixture.clock.set(now);
        auto *card = new PayoutCard;
        auto *screen = new PaymentScreen;
        auto shownCard = StatisticsFixture::show(card, 380);
        auto shownScreen = StatisticsFixture::show(screen, 900);
        // If the check fails, the message lists the line's texts joined with "|".
        QVERIFY2(textsOf(card, "payDateLine").contains(cardText), qPrintable(textsOf(card, "payDateLine").join(u'|')));
        QVERIFY2(textsOf(screen, "dateLine").contains(tabText), qPrintable(textsOf(screen, "dateLine").join(u'|')));
    }

    // A card or tab left open overnight moves on to the next day's figures by itself.
    void payDateFollowsTheClockPastMidnight()
    {
        StatisticsFixture fixture;
        // Timers run on a manual source tied to the fixture clock. The card and tab are built
        // while scopedTimers is alive, and time moves on only through advanceMs.
        ManualTimerSource timers(&fixture.clock);
        ScopedTimerSource scopedTimers(timers);
        // Starts 30 seconds before midnight, so a single clock check interval takes the figures
        // into the next day.
        fixture.clock.set(QDateTime(QDate(2026, 9, 10), QTime(23, 59, 30)));
        auto *card = new PayoutCard;
        auto *screen = new PaymentScreen;
        auto shownCard = StatisticsFixture::show(card, 380);
        auto shownScreen = StatisticsFixture::show(screen, 900);
        QVERIFY(textsOf(card, "payDateLine").contains(QStringLiteral("10 days left")));
        QVERIFY(textsOf(screen, "dateLine").contains(QStringLiteral("10 days left")));

        // Advances by exactly PayoutCard::clockCheckMs. Both widgets must then show one day fewer
        // without being rebuilt.
        timers.advanceMs(PayoutCard::clockCheckMs);
        QTRY_VERIFY(textsOf(card, "payDateLine").contains(QStringLiteral("9 days left")));
        QTRY_VERIFY(textsOf(screen, "dateLine").contains(QStringLiteral("9 days left")));
    }

    void walletLines_data()
    {
        // Wallets come as raw JSON bytes so that malformed entries can be tested. A single space
        // stands for a value that cannot be shown. An empty list also removes the edit button. An
        // entry that has no properties still offers it.
        QTest::addColumn<QByteArray>("wallets");
        QTest::addColumn<QString>("walletText");
        QTest::addColumn<QString>("cardText");
        QTest::addColumn<bool>("canEdit");
        QTest::newRow("no wallet") << QByteArray("[]") << " " << " " << false;
        QTest::newRow("wallet without address")
            << QByteArray::fromStdString(Json::array({wallet(3, false)}).dump()) << " " << "6037991234567890" << true;
        QTest::newRow("unreadable wallet") << QByteArray(R"([{"id": 3}])") << " " << " " << true;
    }
    void walletLines()
    {
        QFETCH(QByteArray, wallets);
        QFETCH(QString, walletText);
        QFETCH(QString, cardText);
        QFETCH(bool, canEdit);
        StatisticsFixture fixture;
        SessionStore::instance().userRecord = userWith(Json::parse(wallets.toStdString()));
        auto *screen = new PaymentScreen;
        auto shown = StatisticsFixture::show(screen, 900);
        // Taking first() after sorting picks the value, since a lone space sorts before the label
        // text.
        QCOMPARE(textsOf(screen, "walletLine").first(), walletText);
        QCOMPARE(textsOf(screen, "cardLine").first(), cardText);
        QCOMPARE(screen->findChild<PillButton *>(QStringLiteral("editPaymentButton")) != nullptr, canEdit);
    }

    // With a wallet the tab edits it; without one it offers to add one: both open the form.
    void walletButtonOpensTheWalletForm_data()
    {
        QTest::addColumn<bool>("hasWallet");
        QTest::addColumn<QString>("button");
        QTest::newRow("edit payment") << true << "editPaymentButton";
        QTest::newRow("Add wallet") << false << "addWalletButton";
    }
    void walletButtonOpensTheWalletForm()
    {
        QFETCH(bool, hasWallet);
        QFETCH(QString, button);
        StatisticsFixture fixture;
        // The same record is stored in the session and returned by get_user, so refreshing it
        // changes nothing else.
        const Json user = userWith(hasWallet ? Json::array({wallet(7, true)}) : Json::array());
        SessionStore::instance().userRecord = user;
        fixture.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        fixture.backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, user));
        auto *screen = new PaymentScreen;
        // The third argument puts the screen under a navigator, so the route pushed by the button
        // can be read.
        auto shown = StatisticsFixture::show(screen, 1280, true);
        QCOMPARE(screen->findChild<PillButton *>(QStringLiteral("editPaymentButton")) != nullptr, hasWallet);
        QCOMPARE(screen->findChild<PillButton *>(QStringLiteral("addWalletButton")) != nullptr, !hasWallet);
        if (!hasWallet)
            QVERIFY(screen->findChild<QWidget *>(QStringLiteral("noWalletText")));
        auto *edit = screen->findChild<PillButton *>(button);
        edit->press();
        // Pressing either button fetches the user once and pushes the wallet form, and the button
        // stops loading afterwards.
        QTRY_COMPARE(shown.navigator->routeNames().last(), QStringLiteral("/AddWalletForms"));
        QTRY_VERIFY(!edit->isLoading());
        QCOMPARE(fixture.backend.requestsTo(QStringLiteral("/get_user")).size(), 1);
    }

    void walletFormSavesTheFirstWalletOrAddsOne_data()
    {
        QTest::addColumn<bool>("hasWallet");
        QTest::newRow("edit") << true;
        QTest::newRow("add") << false;
    }
    void walletFormSavesTheFirstWalletOrAddsOne()
    {
        QFETCH(bool, hasWallet);
        StatisticsFixture fixture;
        const Json user = userWith(hasWallet ? Json::array({wallet(7, true)}) : Json::array());
        SessionStore::instance().userRecord = user;
        // An existing wallet is saved through edit_wallet. Without one, the form posts to
        // add_wallet.
        const QString path = hasWallet ? QStringLiteral("/edit_wallet") : QStringLiteral("/add_wallet");
        fixture.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        fixture.backend.on(QStringLiteral("/get_user"), FakeBackend::envelope(200, user));
        fixture.backend.on(path, FakeBackend::envelope(200, "your wallet has been saved"));
        auto *form = new WalletForm;
        auto shown = StatisticsFixture::show(form, 1280, true);

        // The button title and the prefilled fields come from the first wallet. With no wallet the
        // fields are empty and walletId is 0.
        QCOMPARE(form->button()->findChild<TitleText *>()->text(), hasWallet ? QStringLiteral("edit") : QStringLiteral("Submit"));
        QCOMPARE(form->walletId(), hasWallet ? 7 : 0);
        QCOMPARE(form->ownerNameController()->text(), hasWallet ? QStringLiteral("Sara Karimi") : QString());
        QCOMPARE(form->cardNumberController()->text(), hasWallet ? QStringLiteral("6037991234567890") : QString());
        QCOMPARE(form->walletController()->text(), hasWallet ? QStringLiteral("TQ3h8n1v9x2s") : QString());
        // When adding, the fields are filled in by hand, because nothing is prefilled.
        if (!hasWallet) {
            form->ownerNameController()->setText(QStringLiteral("Sara Karimi"));
            form->cardNumberController()->setText(QStringLiteral("6037991234567890"));
            form->walletController()->setText(QStringLiteral("TNew"));
        }

        // Enter saves.
        form->walletController()->lineEdit()->setFocus();
        QTest::keyClick(form->walletController()->lineEdit(), Qt::Key_Return);
        // At least two requests must reach the backend before the save is checked.
        QVERIFY(fixture.backend.waitForRequests(2));
        QTRY_COMPARE(fixture.backend.requestsTo(path).size(), 1);
        const Json body = fixture.backend.lastRequest(path).json();
        QCOMPARE(body["name"], "Sara Karimi");
        QCOMPARE(body["properties"][0]["value"], "6037991234567890");
        if (hasWallet)
            QCOMPARE(body["wallet_id"], "7");
        else
            QVERIFY(!body.contains("wallet_id"));
        // Saved: the form closes once the user record is fresh.
        QTRY_COMPARE(shown.navigator->routeNames().last(), QStringLiteral("/base"));
    }

    void refusedSaveKeepsTheForm()
    {
        StatisticsFixture fixture;
        SessionStore::instance().userRecord = userWith(Json::array({wallet(7, true)}));
        fixture.backend.on(QStringLiteral("/login"), FakeBackend::envelope(200, Json{{"token", "t0k"}}));
        // The save is refused with a 400 reply.
        fixture.backend.on(QStringLiteral("/edit_wallet"), FakeBackend::envelope(400, "card rejected"));
        auto *form = new WalletForm;
        auto shown = StatisticsFixture::show(form, 900, true);
        form->walletController()->setText(QStringLiteral("TChanged"));
        form->button()->press();
        QTRY_COMPARE(fixture.backend.requestsTo(QStringLiteral("/edit_wallet")).size(), 1);
        QTRY_VERIFY(!form->button()->isLoading());
        // After the refusal, the form is still the current route and keeps the edited address.
        QCOMPARE(shown.navigator->routeNames().last(), QStringLiteral("/screen"));
        QCOMPARE(form->walletController()->text(), QStringLiteral("TChanged"));
    }

    void cardNumberTakesSixteenDigitsOnly()
    {
        StatisticsFixture fixture;
        auto *form = new WalletForm;
        auto shown = StatisticsFixture::show(form, 900, true);
        QLineEdit *edit = form->cardNumberController()->lineEdit();
        edit->setFocus();
        // Letters are dropped and input stops at sixteen digits, so "12ab34567890123456789"
        // becomes "1234567890123456".
        QTest::keyClicks(edit, QStringLiteral("12ab34567890123456789"));
        QCOMPARE(form->cardNumberController()->text(), QStringLiteral("1234567890123456"));
    }

    void escapeClosesTheForm()
    {
        StatisticsFixture fixture;
        auto *form = new WalletForm;
        auto shown = StatisticsFixture::show(form, 900, true);
        form->ownerNameController()->lineEdit()->setFocus();
        // Escape in any field closes the form and returns to the page below it.
        QTest::keyClick(form->ownerNameController()->lineEdit(), Qt::Key_Escape);
        QTRY_COMPARE(shown.navigator->routeNames().last(), QStringLiteral("/base"));
    }
};

QUILLET_TEST(PaymentScreenTest)
#include "PaymentScreenTest.moc"
