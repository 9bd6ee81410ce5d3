/*
 * Drives the banner stack under a manual timer source, so each timed step can be checked to the
 * millisecond. Each case builds a Window (a 600-pixel-high top-level widget holding a BannerHost
 * and a page) and posts banners through BannerPoster against the page. The host picks up a request
 * only after the event loop turns, so most cases call processEvents before checking. The checks
 * then read the host's shown list, its current (newest) banner, its pending count and banner
 * geometry. From these they pin the stacking order, the two-second lifetime, dismissal by close
 * button, Escape and swipe, placement by window width, and the clipboard notice.
 */
#include <QClipboard>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "TestRegistry.h"
#include "common/ManualTimerSource.h"
#include "viewkit/NamedColors.h"
#include "viewkit/Banner.h"
#include "viewkit/BannerHost.h"
#include "viewkit/CopyToClipboard.h"
#include "viewkit/MarkupLabel.h"
#include "viewkit/BannerPoster.h"

class BannerTest : public QObject
{
    Q_OBJECT

    struct Window
    {
        // The whole window; host and page are created as its children, so they are deleted with it
        // when the Window goes out of scope.
        QWidget top;
        BannerHost *host;
        QWidget *page;
        // Only the width varies; the height stays at 600 so the bottom-edge checks can be written
        // against top.height().
        explicit Window(int width)
        {
            top.resize(width, 600);
            host = new BannerHost(&top);
            page = new QWidget(&top);
            top.show();
        }
    };

    // Posts a green success banner. BannerPoster::show takes text before title, so this helper
    // swaps them and lets the text default to empty.
    static void show(QWidget *context, const QString &title, const QString &text = {})
    {
        BannerPoster(context).show(NamedColors::green(), text, title, BannerPoster::successIcon());
    }

private Q_SLOTS:
    void bannersStackInRequestOrderTwoSecondsEach()
    {
        ManualTimerSource timers;
        // With the manual source in scope, banner lifetimes run out only when advanceMs moves the
        // clock, which makes the 999/1 ms steps below exact.
        ScopedTimerSource scope(timers);
        Window w(800);
        // Counts banners that actually appeared; the fourth, which first had to wait, still
        // counts, giving 4 at the end.
        QSignalSpy shown(w.host, &BannerHost::bannerShown);
        show(w.page, QStringLiteral("first"));
        show(w.page, QStringLiteral("second"));
        // show() returns before the banner exists: it is requested on the next turn.
        QVERIFY(!w.host->current());
        QCoreApplication::processEvents();
        // Both at once, the first at the bottom, the newer above it.
        QCOMPARE(w.host->shown().size(), 2);
        QCOMPARE(w.host->shown().at(0)->title(), QStringLiteral("first"));
        QCOMPARE(w.host->current()->title(), QStringLiteral("second"));
        // QRect::bottom is top + height - 1, so the lowest banner's lower edge sits gap pixels
        // above the window's bottom: with height 600 and gap g, bottom is 599 - g.
        QCOMPARE(w.host->shown().at(0)->geometry().bottom(), w.top.height() - BannerHost::gap - 1);
        // The newer banner ends gap pixels above the top of the one under it, by the same -1
        // reasoning.
        QCOMPARE(w.host->shown().at(1)->geometry().bottom(),
                 w.host->shown().at(0)->geometry().top() - BannerHost::gap - 1);
        QCOMPARE(w.host->pendingCount(), 0);

        // At 1000 ms the first two banners have 1000 ms left.
        timers.advanceMs(1000);
        show(w.page, QStringLiteral("third"));
        show(w.page, QStringLiteral("fourth"));
        QCoreApplication::processEvents();
        // Three at most: the fourth waits for a place.
        QCOMPARE(w.host->shown().size(), BannerHost::maxShown);
        QCOMPARE(w.host->pendingCount(), 1);
        // At 1999 ms no banner has reached its two seconds yet.
        timers.advanceMs(999);
        QCOMPARE(w.host->shown().size(), 3);
        // At 2000 ms first and second, both shown at 0, expire together; the fourth takes a freed
        // place now, so its own two seconds end at 4000.
        timers.advanceMs(1);
        // The first two went after their two seconds; the fourth took a place and the stack fell.
        QCOMPARE(w.host->shown().size(), 2);
        QCOMPARE(w.host->shown().at(0)->title(), QStringLiteral("third"));
        QCOMPARE(w.host->current()->title(), QStringLiteral("fourth"));
        QCOMPARE(w.host->shown().at(0)->geometry().bottom(), w.top.height() - BannerHost::gap - 1);
        // At 3000 ms the third, shown at 1000, expires, leaving only the fourth.
        timers.advanceMs(1000);
        QCOMPARE(w.host->shown().size(), 1);
        // At 4000 ms the fourth, shown at 2000, expires.
        timers.advanceMs(1000);
        QVERIFY(!w.host->current());
        QCOMPARE(shown.size(), 4);
    }

    void closeButtonHidesItsOwnBanner()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        Window w(800);
        show(w.page, QStringLiteral("first"));
        show(w.page, QStringLiteral("second"));
        QCoreApplication::processEvents();
        timers.advanceMs(500);
        // Each banner has its own close button, found by object name; this clicks the lowest
        // banner's button, not the current one's.
        auto *close = w.host->shown().first()->findChild<QToolButton *>(QStringLiteral("bannerClose"));
        QVERIFY(close);
        close->click();
        QCOMPARE(w.host->shown().size(), 1);
        QCOMPARE(w.host->current()->title(), QStringLiteral("second"));
        // The second keeps its own two seconds, counted from when it came.
        timers.advanceMs(1499);
        QVERIFY(w.host->current());
        timers.advanceMs(1);
        QVERIFY(!w.host->current());
    }

    // Escape takes the newest banner away, and only that: the page under it keeps the key.
    void escapeDismissesTheNewestBanner()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        Window w(800);
        auto *field = new QLineEdit(w.page);
        field->show();
        int escapesSeen = 0;
        // A window-wide Escape shortcut on the page side; escapesSeen counts each Escape that got
        // past the banners.
        auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &w.top);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, &w.top, [&] { ++escapesSeen; });
        // The window is activated and the field focused first so that keyClick delivers Escape to
        // the field inside the active window.
        QApplication::setActiveWindow(&w.top);
        field->setFocus();
        show(w.page, QStringLiteral("first"));
        show(w.page, QStringLiteral("second"));
        QCoreApplication::processEvents();
        // The newest banner, "second", goes first.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(w.host->shown().size(), 1);
        QCOMPARE(w.host->current()->title(), QStringLiteral("first"));
        QCOMPARE(escapesSeen, 0);
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!w.host->current());
        QCOMPARE(escapesSeen, 0);
        // With no banner left, Escape is the page's again.
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(escapesSeen, 1);
    }

    // The stack keeps clear of the control just pressed: above it when it stands low.
    void stackLeavesThePressedControlVisible_data()
    {
        // The window is 600 high. A 30-pixel control at 560 covers 560..589, where the
        // bottom-anchored stack would lie, so the stack must move above it. At 20 the control is
        // far from the bottom and the stack stays put.
        QTest::addColumn<int>("controlTop");
        QTest::addColumn<bool>("moved");
        QTest::newRow("control at the bottom") << 560 << true;
        QTest::newRow("control at the top") << 20 << false;
    }
    void stackLeavesThePressedControlVisible()
    {
        QFETCH(int, controlTop);
        QFETCH(bool, moved);
        Window w(800);
        auto *button = new QPushButton(QStringLiteral("save"), w.page);
        w.page->setGeometry(0, 0, 800, 600);
        w.page->show();
        button->setGeometry(300, controlTop, 200, 30);
        button->show();
        // A real click, so the host can record the control as last pressed; the next check
        // confirms that before any banner is posted.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.host->lastPressed(), button);
        // The first banner carries a line of text and a second banner follows, so the stack has
        // real height to fit around the control.
        show(w.page, QStringLiteral("saved"), QStringLiteral("one line"));
        show(w.page, QStringLiteral("again"));
        QCoreApplication::processEvents();
        // The button's rectangle mapped into the top widget's coordinates so it can be compared
        // with banner geometry.
        const QRect control(button->mapTo(&w.top, QPoint(0, 0)), button->size());
        for (Banner *banner : w.host->shown())
            QVERIFY(!banner->geometry().intersects(control));
        // The lowest banner ends above the control exactly in the row that expects a move.
        QCOMPARE(w.host->shown().first()->geometry().bottom() < control.top(), moved);
    }

    void contextOutsideTheWindowShowsNothing()
    {
        Window w(800);
        auto *closed = new QWidget(w.page);
        // The QPointer turns null when closed is deleted, so the poster receives a null context.
        QPointer<QWidget> gone(closed);
        delete closed;
        BannerPoster(gone).show(Qt::red, {}, QStringLiteral("late"), BannerPoster::warningIcon());
        // Has no parent and is never shown, so it lies in no window with a host.
        QWidget detached;
        show(&detached, QStringLiteral("detached"));
        QCoreApplication::processEvents();
        QVERIFY(!w.host->current());
        // Neither request was kept waiting for later either.
        QCOMPARE(w.host->pendingCount(), 0);
    }

    void bannerRequestedBeforeItsPageCloses()
    {
        Window w(800);
        auto *page = new QWidget(&w.top);
        // The request is made while the page still exists; the page is deleted before the event
        // loop turns.
        show(page, QStringLiteral("saved"));
        delete page;
        QCoreApplication::processEvents();
        // The banner still appears, so once made the request does not depend on its page staying
        // alive.
        QVERIFY(w.host->current());
        QCOMPARE(w.host->current()->title(), QStringLiteral("saved"));
    }

    void geometry_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("bannerWidth");
        // At 1200 wide the banner is 0.6 × 1200 = 720 wide, centred at (1200 - 720) / 2 = 240; at
        // 900 and 600 it spans the full width from 0.
        QTest::newRow("desktop: six tenths, centred") << 1200 << 240 << 720;
        QTest::newRow("tablet: full width") << 900 << 0 << 900;
        QTest::newRow("mobile: full width") << 600 << 0 << 600;
    }
    void geometry()
    {
        QFETCH(int, width);
        QFETCH(int, left);
        QFETCH(int, bannerWidth);
        Window w(width);
        show(w.page, QStringLiteral("placed"));
        QCoreApplication::processEvents();
        QCOMPARE(w.host->current()->geometry().left(), left);
        QCOMPARE(w.host->current()->geometry().width(), bannerWidth);
    }

    void textIsOptionalAndLimitedToTwoLines()
    {
        Window w(600);
        show(w.page, QStringLiteral("no text"));
        QCoreApplication::processEvents();
        // A banner posted without text has no bannerText child at all.
        QVERIFY(!w.host->current()->findChild<QWidget *>(QStringLiteral("bannerText")));
        // Clears the first banner so current() is the next one.
        w.host->dismissCurrent();
        show(w.page, QStringLiteral("three lines"), QStringLiteral("one\ntwo\nthree"));
        QCoreApplication::processEvents();
        auto *text = w.host->current()->findChild<QWidget *>(QStringLiteral("bannerText"));
        QVERIFY(text);
        auto *label = text->findChild<MarkupLabel *>();
        // Three lines are cut to two with elision, so the third line never appears in the shown
        // text.
        QCOMPARE(label->maxLines(), 2);
        QVERIFY(label->isElided());
        QVERIFY(!label->shownText().contains(QStringLiteral("three")));
    }

    void swipeDismisses()
    {
        Window w(800);
        show(w.page, QStringLiteral("swipe me"));
        QCoreApplication::processEvents();
        Banner *banner = w.host->current();
        // Pressing at the middle keeps the whole drag over the banner.
        const QPoint start(banner->width() / 2, banner->height() / 2);
        QTest::mousePress(banner, Qt::LeftButton, {}, start);
        // The move is built by hand so that its buttons carry the held left button, which marks it
        // as a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(20, 0)), banner->mapToGlobal(QPointF(start + QPoint(20, 0))),
                         Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(banner, &move);
        QTest::mouseRelease(banner, Qt::LeftButton, {}, start + QPoint(20, 0));
        // Released after 20 pixels: too short to dismiss.
        QCOMPARE(w.host->current(), banner); // a short drag snaps back
        QTest::mousePress(banner, Qt::LeftButton, {}, start);
        // 400 pixels, half of the 800-pixel window, is far enough to dismiss.
        QMouseEvent far(QEvent::MouseMove, QPointF(start + QPoint(400, 0)), banner->mapToGlobal(QPointF(start + QPoint(400, 0))),
                        Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(banner, &far);
        QTest::mouseRelease(banner, Qt::LeftButton, {}, start + QPoint(400, 0));
        QVERIFY(!w.host->current());
    }

    void copyShowsTheNoticeAndFillsTheClipboard()
    {
        Window w(800);
        // The clipboard is set at once, but the notice, like any banner, appears only after the
        // event loop turns.
        CopyToClipboard::copyToClipboard(QStringLiteral("abc"), w.page);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
        QCoreApplication::processEvents();
        QVERIFY(w.host->current());
        QCOMPARE(w.host->current()->title(), QStringLiteral("copied."));
        QCOMPARE(w.host->current()->text(), QStringLiteral("This message is Copied."));
        QCOMPARE(w.host->current()->colour(), NamedColors::blue());
    }
};

QUILLET_TEST(BannerTest)
#include "BannerTest.moc"
