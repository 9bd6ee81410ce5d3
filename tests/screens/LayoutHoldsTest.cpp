/*
 * Checks that a PaymentScreen or ProfileScreen that changes while another page covers it ends up
 * matching a screen built afresh once it is uncovered. Each test pushes the screen through the
 * AccountScreenFixture navigator and pushes a plain cover page over it. It then changes the
 * session's user record or the theme and pops the cover. It captures the page as a geometry list
 * (layoutOf) or a grabbed image, pops it, pushes a new instance of the same screen, and compares
 * the two. staleViews must report nothing for the uncovered page.
 */
#include <QtCore/qfloat16.h>
#include <QTest>

#include <nlohmann/json.hpp>

#include <QScopeGuard>

#include "AccountScreenFixture.h"
#include "TestRegistry.h"
#include "screens/payment/PaymentScreen.h"
#include "screens/profile/ProfileScreen.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/KitView.h"
#include "viewkit/ThemeMode.h"
#include "shell/RootView.h"

namespace {

// User record for the settled state: one wallet that is the current payment method, with WALLET
// and CARD properties. The rebuild test starts from a copy with a different full_name, so
// assigning this record later is a real change.
const Json walletRecord = {
    {"username", "ann_user"}, {"email", "ann@gmail.com"}, {"phone", "09120000000"}, {"verified", true},
    {"full_name", "Ann Lee"}, {"telegram_id", "@ann_lee"},
    {"wallets", Json::array({Json{{"id", 4},
                                  {"name", "Ann Lee"},
                                  {"type", "BANK"},
                                  {"is_current_payment_method", true},
                                  {"properties", Json::array({Json{{"name", "WALLET"}, {"value", "TQ3h8n1v9x2s"}},
                                                              Json{{"name", "CARD"}, {"value", "6037991234567890"}}})}}})}};

// Where every shown widget of a page sits, in tree order.
QStringList layoutOf(QWidget *page)
{
    // One entry per widget. Identically built pages produce identical lists only if both the
    // geometry and the child order match.
    QStringList out;
    // findChildren searches recursively, so nested widgets are included, in the order the children
    // were created.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // isVisibleTo is relative to the page, so it still works while the page itself is hidden
        // or covered. Widgets hidden inside the page are left out.
        if (!w->isVisibleTo(page))
            continue;
        // Position is mapped into page coordinates, so nested offsets compare equal between two
        // pages even though their parents differ.
        const QRect r(w->mapTo(page, QPoint()), w->size());
        // Format is "ClassName objectName x,y WxH", so any change in class, name, position or size
        // makes the lists differ.
        out << QStringLiteral("%1 %2 %3,%4 %5x%6")
                   .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
    }
    return out;
}

// The shown kit views styled for another window or width class than the one they are in.
QStringList staleViews(QWidget *page)
{
    QStringList out;
    // Hidden views are skipped. Each remaining one is reported as "ClassName objectName" when its
    // style does not match the window it sits in.
    for (KitView *view : page->findChildren<KitView *>()) {
        if (view->isVisibleTo(page) && !view->styledForCurrentWindow())
            out << QString::fromLatin1(view->metaObject()->className()) + QLatin1Char(' ') + view->objectName();
    }
    return out;
}

} // namespace

class LayoutHoldsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A screen that rebuilds while another page covers it comes back laid out for the window it is
    // in, as a screen built afresh there is.
    void rebuildUnderACoverLaysOutForTheWindow_data()
    {
        // The width column sets the window width before anything is built, so each screen is
        // checked in both width classes.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("payment, desktop") << "payment" << 1280;
        QTest::newRow("payment, tablet") << "payment" << 900;
        QTest::newRow("profile, desktop") << "profile" << 1280;
        QTest::newRow("profile, tablet") << "profile" << 900;
    }
    void rebuildUnderACoverLaysOutForTheWindow()
    {
        QFETCH(QString, screen);
        QFETCH(int, width);
        AccountScreenFixture f;
        // Resized before the first push, so the screen and the fresh copy are both built in the
        // same window size.
        f.window->resize(width, 800);
        auto &session = SessionStore::instance();
        // Both builds read the same total, so only the user record differs between the two states.
        session.totalAmount = 45'000'000;
        Json before = walletRecord;
        before["full_name"] = "Someone Else";
        session.userRecord = before;
        // Builds a new instance on every call, so the rebuilt page and the fresh page are separate
        // objects of the same screen type.
        const auto build = [&screen]() -> QWidget * {
            if (screen == QLatin1String("payment"))
                return new PaymentScreen;
            return new ProfileScreen;
        };
        // The first push keeps the returned pointer, so the test can later check that this exact
        // page is current again.
        QWidget *page = f.push<QWidget>(build(), QStringLiteral("/screen"));
        AccountScreenFixture::settle(60);
        // A bare QWidget becomes the current page, leaving the screen covered but still alive on
        // the stack.
        f.push<QWidget>(new QWidget, QStringLiteral("/cover"));
        AccountScreenFixture::settle(60);
        session.userRecord = walletRecord; // the screen rebuilds under the cover
        AccountScreenFixture::settle(60);
        // Removing the cover makes the rebuilt screen current again. The next line confirms it is
        // the same object and not a replacement.
        f.navigator()->popNow();
        AccountScreenFixture::settle(100);
        QCOMPARE(f.navigator()->currentPage(), page);
        // Both snapshots are taken before the page is popped, while it still stands in the window.
        const QStringList stale = staleViews(page);
        const QStringList rebuilt = layoutOf(page);

        // The rebuilt page is popped first, so the fresh one is pushed at the same stack depth and
        // window size.
        f.navigator()->popNow();
        QWidget *fresh = f.push<QWidget>(build(), QStringLiteral("/fresh"));
        AccountScreenFixture::settle(100);
        QCOMPARE(rebuilt, layoutOf(fresh));
        QCOMPARE(stale, QStringList());
    }

    // A theme switched while a page is covered reaches the page when it is uncovered (not
    // before): it then looks as a page built afresh in that theme.
    void themeSwitchedUnderACoverShowsOnUncovering_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("payment") << "payment";
        QTest::newRow("profile") << "profile";
    }
    void themeSwitchedUnderACoverShowsOnUncovering()
    {
        QFETCH(QString, screen);
        AccountScreenFixture f;
        auto &session = SessionStore::instance();
        session.totalAmount = 45'000'000;
        session.userRecord = walletRecord;
        // The original mode is kept so that it can be restored.
        const bool wasDark = ThemeMode::isModeDark().get();
        // The scope guard runs even when a failed QCOMPARE or QVERIFY returns early from the test,
        // so later tests always start in the original theme.
        const auto restore = qScopeGuard([wasDark] { ThemeMode::isModeDark().set(wasDark); });
        const auto build = [&screen]() -> QWidget * {
            if (screen == QLatin1String("payment"))
                return new PaymentScreen;
            return new ProfileScreen;
        };
        QWidget *page = f.push<QWidget>(build(), QStringLiteral("/screen"));
        AccountScreenFixture::settle(60);
        f.push<QWidget>(new QWidget, QStringLiteral("/cover"));
        AccountScreenFixture::settle(60);
        // Flipped while the page is covered. The wait that follows covers the whole theme
        // transition.
        ThemeMode::isModeDark().set(!wasDark);
        AccountScreenFixture::settle(RootView::themeTransitionMs + 100);
        // While still covered, at least one view keeps its old styling, which shows the switch has
        // not reached the page yet.
        QVERIFY(!staleViews(page).isEmpty());
        f.navigator()->popNow();
        AccountScreenFixture::settle(100);
        // After uncovering, every shown view must match the current theme.
        QCOMPARE(staleViews(page), QStringList());
        const QImage uncovered = page->grab().toImage();

        f.navigator()->popNow();
        QWidget *fresh = f.push<QWidget>(build(), QStringLiteral("/fresh"));
        AccountScreenFixture::settle(100);
        // Pixel comparison: the uncovered page must look exactly like one built in the new theme.
        QCOMPARE(fresh->grab().toImage(), uncovered);
    }
};

QUILLET_TEST(LayoutHoldsTest)
#include "LayoutHoldsTest.moc"
