/*
 * Checks the card-level widgets one by one, with no host window. Covered are the chip selector's
 * initial report, wheel and tap handling, the carousel's timed paging, text cycling and accessible
 * descriptions, and how picture references are classed. Also covered are PictureView's loading
 * states, the avatar's logo fallback, the progress bar's animated target, percent text, card
 * raising, and a cached box shadow measured against Qt's drop-shadow effect. Timed carousel cases
 * install a ManualTimerSource so paging moves only when advanceMs is called. Network cases aim at
 * a loopback port freed just before use, so loads fail with no outside traffic.
 */
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QScrollBar>
#include <QTcpServer>
#include <QWheelEvent>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>

#include "TestRegistry.h"
#include "common/ManualTimerSource.h"
#include "viewkit/AppAvatarRow.h"
#include "viewkit/BoxShadow.h"
#include "viewkit/Card.h"
#include "viewkit/StartProgress.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/CarouselCard.h"
#include "viewkit/PictureView.h"
#include "viewkit/RoundedBox.h"
#include "viewkit/ChipStrip.h"
#include "viewkit/TextCopy.h"

namespace {

// A loopback address on which nothing listens.
QString refusedAddress()
{
    QTcpServer server;
    // Listening without a port lets the system choose a free one.
    server.listen(QHostAddress::LocalHost);
    const quint16 port = server.serverPort();
    // Closing frees the port again, so a request to it finds nothing listening and is refused.
    server.close();
    return QStringLiteral("http://127.0.0.1:%1/files/images/x.png").arg(port);
}

// Three asset pictures used as carousel pages; the first is 1260 × 700, as a later case relies on.
const QStringList threeCards = {QStringLiteral("assets/section/card_1.png"), QStringLiteral("assets/section/card_2.png"),
                                QStringLiteral("assets/section/card_3.png")};

} // namespace

class CardsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selectorReportsItsInitialChoice_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("reported"); // -1: no report
        // The initial index is clamped into range: 9 becomes 2 and -4 becomes 0, while an empty
        // list makes no report.
        QTest::newRow("clamped to the last") << QStringList{"a", "b", "c"} << 9 << 2;
        QTest::newRow("clamped to the first") << QStringList{"a", "b", "c"} << -4 << 0;
        QTest::newRow("single item") << QStringList{"only"} << 0 << 0;
        QTest::newRow("no items") << QStringList{} << 0 << -1;
    }
    void selectorReportsItsInitialChoice()
    {
        QFETCH(QStringList, items);
        QFETCH(int, initial);
        QFETCH(int, reported);
        QList<QPair<QString, int>> reports;
        // Records each report; constructing the strip alone is expected to produce exactly one.
        ChipStrip list(items, initial, [&](const QString &t, int i) { reports.append({t, i}); });
        if (reported < 0) {
            QVERIFY(reports.isEmpty());
            return;
        }
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().first, items.at(reported));
        QCOMPARE(reports.first().second, reported);
        QCOMPARE(list.selectedIndex(), reported);
    }

    // A sideways wheel scrolls the chips while they can go that way; past that the list declines
    // the event, which Qt then hands to the page around it.
    void selectorWheelScrollsChipsUntilTheirEnd()
    {
        // Long labels in a 260-pixel strip overflow, so the scrollbar has a range, which is
        // checked next.
        ChipStrip list({"Today so far", "Yesterday vs same day last week", "Last 7 days"}, 0, {});
        list.resize(260, 60);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QScrollBar *chips = list.horizontalScrollBar();
        QVERIFY(chips->maximum() > 0);
        const auto wheel = [&](int dy) {
            QWidget *target = list.viewport();
            const QPointF at(5, target->height() / 2.0);
            // angleDelta {dy, 0} is horizontal; a positive dy points toward the start and a
            // negative one moves the chips forward.
            QWheelEvent event(at, target->mapToGlobal(at), {}, {dy, 0}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(target, &event);
            return event.isAccepted();
        };
        // At the start a backward wheel is declined, so Qt would pass it on to the page.
        QVERIFY(!wheel(120)); // already at the start
        QCOMPARE(chips->value(), 0);
        QVERIFY(wheel(-120));
        QVERIFY(chips->value() > 0);
        // Bounded at 50 steps so a strip that never reaches its maximum fails here instead of
        // looping.
        for (int i = 0; i < 50 && chips->value() < chips->maximum(); ++i)
            QVERIFY(wheel(-120));
        QCOMPARE(chips->value(), chips->maximum());
        // At the end, a further forward wheel is declined and the value does not change.
        QVERIFY(!wheel(-120));
        QCOMPARE(chips->value(), chips->maximum());
        QVERIFY(wheel(120));
        QVERIFY(chips->value() < chips->maximum());
    }

    void selectorTapReportsEvenWhenAlreadySelected()
    {
        QList<int> reports;
        ChipStrip list({"a", "b", "c"}, 1, [&](const QString &, int i) { reports.append(i); });
        list.resize(400, 40);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::mouseClick(list.chip(2), Qt::LeftButton);
        QTest::mouseClick(list.chip(2), Qt::LeftButton);
        // 1 comes from construction, then 2 for each click, including the second click on the chip
        // already selected.
        QCOMPARE(reports, (QList<int>{1, 2, 2}));
        QCOMPARE(list.selectedIndex(), 2);
    }

    void carouselPagesEveryTenSecondsAndCyclesTexts()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        // Three pictures with two texts, so texts cycle independently of pages.
        CarouselCard card({QStringLiteral("title"), threeCards, {QStringLiteral("one"), QStringLiteral("two")}, {}, {}});
        card.resize(500, 400);
        card.show();
        QCOMPARE(card.pageIndex(), 0);
        QCOMPARE(card.currentText(), QStringLiteral("one"));
        QList<int> pages;
        QStringList texts;
        for (int i = 0; i < 4; ++i) {
            timers.advanceMs(CarouselCard::intervalMs);
            pages.append(card.pageIndex());
            texts.append(card.currentText());
        }
        // The text shown is texts[page % 2]: pages 1, 2, 0 and 1 give two, one, one and two.
        QCOMPARE(pages, (QList<int>{1, 2, 0, 1}));
        QCOMPARE(texts, (QStringList{"two", "one", "one", "two"}));
        // A removed card stops paging.
        card.hide();
        timers.advanceMs(CarouselCard::intervalMs * 3);
        QCOMPARE(card.pageIndex(), 1);
    }

    // Cards alike ("done", "Complete") are told apart by their title when read out; a
    // description the button has already is kept.
    void carouselActionsAreDescribedByTheCardTitle()
    {
        auto *plain = new QPushButton(QStringLiteral("done"));
        auto *described = new QPushButton(QStringLiteral("more"));
        described->setAccessibleDescription(QStringLiteral("own words"));
        CarouselCard card({QStringLiteral("Verify Your Account : "), {threeCards.first()}, {QStringLiteral("x")},
                           {plain, described}, {}});
        // The card title becomes the description with its trailing " : " trimmed; a button with
        // its own description keeps it.
        QCOMPARE(plain->accessibleDescription(), QStringLiteral("Verify Your Account"));
        QCOMPARE(described->accessibleDescription(), QStringLiteral("own words"));
    }

    void carouselWithOnePictureStays()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        CarouselCard card({QStringLiteral("title"), {threeCards.first()}, {QStringLiteral("same")}, {}, {}});
        card.show();
        timers.advanceMs(CarouselCard::intervalMs * 5);
        QCOMPARE(card.pageIndex(), 0);
        QCOMPARE(card.currentText(), QStringLiteral("same"));
    }

    void swipeSetsThePage()
    {
        ManualTimerSource timers;
        ScopedTimerSource scope(timers);
        CarouselCard card({QStringLiteral("title"), threeCards, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}, {}});
        card.goToPage(2);
        QCOMPARE(card.pageIndex(), 2);
        QCOMPARE(card.currentText(), QStringLiteral("c"));
    }

    void pictureReferences_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("networkForCard");
        QTest::addColumn<bool>("urlForList");
        // The card treats a full address and a scheme-less absolute path as network; the list
        // treats any scheme as a URL, even mailto with no path; an asset and an empty string are
        // neither.
        QTest::newRow("asset") << "assets/section/card_1.png" << false << false;
        QTest::newRow("full address") << "http://127.0.0.1:8080/files/images/a.png" << true << true;
        QTest::newRow("absolute path, no scheme") << "/files/images/a.png" << true << false;
        QTest::newRow("scheme without a path") << "mailto:someone" << false << true;
        QTest::newRow("empty") << "" << false << false;
    }
    void pictureReferences()
    {
        QFETCH(QString, reference);
        QFETCH(bool, networkForCard);
        QFETCH(bool, urlForList);
        QCOMPARE(CarouselCard::_isNetworkUrl(reference), networkForCard);
        QCOMPARE(StepGuideView::isUrl(reference), urlForList);
    }

    void assetPicturesDrawAtOnceAndFailingAddressesSaySo()
    {
        CarouselCard card({QStringLiteral("title"), {threeCards.first(), refusedAddress()}, {QStringLiteral("t")}, {}, {}});
        // An asset is resolved at construction, while the network picture starts out loading.
        QCOMPARE(card.picture(0)->state(), PictureView::State::Loaded);
        QCOMPARE(card.picture(1)->state(), PictureView::State::Loading);
        // QTRY polls the event loop until the refused connection is reported as a failure, which
        // then shows the imageFailure widget.
        QTRY_COMPARE(card.picture(1)->state(), PictureView::State::Failed);
        auto *failure = card.picture(1)->findChild<QWidget *>(QStringLiteral("imageFailure"));
        QVERIFY(failure && !failure->isHidden());
    }

    void assetPicturesTakeTheirShapeBeforeTheirPixels()
    {
        PictureView picture;
        picture.setAsset(threeCards.first()); // 1260 x 700
        QCOMPARE(picture.state(), PictureView::State::Loaded);
        // Width 630 keeps the 1260:700 ratio, giving 630 × 700 / 1260 = 350.
        QCOMPARE(picture.heightForWidth(630), 350);
        picture.resize(630, 350);
        PictureView blank;
        blank.resize(630, 350);
        // The resized picture paints something different from a blank view of the same size.
        QVERIFY(picture.grab().toImage() != blank.grab().toImage());
        // The pixmap keeps the full source size instead of being scaled to the widget.
        QCOMPARE(picture.pixmap().size(), QSize(1260, 700));

        PictureView missing;
        missing.setAsset(QStringLiteral("assets/section/none.png"));
        QCOMPARE(missing.state(), PictureView::State::Failed);
        QVERIFY(missing.pixmap().isNull());

        // A picture that replaces an asset not drawn yet never shows that asset.
        PictureView replaced;
        replaced.setAsset(threeCards.first());
        replaced.setNetwork(refusedAddress());
        // A network load that replaces an asset drops the asset at once, and it stays dropped
        // after the load fails.
        QVERIFY(replaced.pixmap().isNull());
        QTRY_COMPARE(replaced.state(), PictureView::State::Failed);
        QVERIFY(replaced.pixmap().isNull());
        replaced.setAsset(threeCards.last());
        replaced.setPixmap(QPixmap(4, 2));
        // setPixmap after setAsset takes over; its 4:2 ratio gives heightForWidth(40) = 20.
        QCOMPARE(replaced.pixmap().size(), QSize(4, 2));
        QCOMPARE(replaced.heightForWidth(40), 20);
    }

    void avatarFallsBackToTheLogo()
    {
        AppAvatarRow empty{QString()};
        // An empty address gives the logo at once, with no title widget.
        QCOMPARE(empty.picture()->state(), PictureView::State::Loaded);
        QVERIFY(!empty.findChild<QWidget *>(QStringLiteral("avatarTitle")));
        AppAvatarRow failing(refusedAddress(), false, QStringLiteral("App"));
        // A failing address falls back to the logo, so the picture ends up loaded with a non-null
        // pixmap.
        QTRY_COMPARE(failing.picture()->state(), PictureView::State::Loaded);
        QVERIFY(!failing.picture()->pixmap().isNull());
    }

    void progressAnimatesToTheShareOfFinishedSteps()
    {
        const QStringList labels = {"a", "b", "c", "d", "e", "f"};
        // Four of six flags are set, so the target is 4/6.
        auto flags = std::make_shared<const QList<bool>>(QList<bool>{true, true, false, true, true, false});
        StartProgress bar(QStringLiteral("Start"), labels, flags);
        QCOMPARE(StartProgress::targetFor(labels, *flags), 4.0 / 6.0);
        // "e" is the label at index 4, the last flag set.
        QCOMPARE(bar.shownLabel(), QStringLiteral("e"));
        QCOMPARE(bar.animation()->startValue().toDouble(), 0.0);
        // Jumps the animation to its end; QTRY lets any queued update land before the value is
        // read.
        bar.animation()->setCurrentTime(StartProgress::animationMs);
        QTRY_COMPARE(bar.previousValue(), 4.0 / 6.0);
        QCOMPARE(bar.shownValue(), 4.0 / 6.0);

        // The same flags as a new list animate again, from the value reached.
        bar.setFlags(std::make_shared<const QList<bool>>(*flags));
        QCOMPARE(bar.animation()->state(), QAbstractAnimation::Running);
        QCOMPARE(bar.animation()->startValue().toDouble(), 4.0 / 6.0);
        QCOMPARE(bar.animation()->endValue().toDouble(), 4.0 / 6.0);
        // Empty labels and flags give 0.
        QCOMPARE(StartProgress::targetFor({}, {}), 0.0);
    }

    void percentText_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<QString>("text");
        // The progress is multiplied by 100 and shown with two decimals and a percent sign: 0.4567
        // becomes 45.67%.
        QTest::newRow("two decimals") << 0.4567 << "45.67%";
        QTest::newRow("full") << 1.0 << "100.00%";
        QTest::newRow("none") << 0.0 << "0.00%";
    }
    void percentText()
    {
        QFETCH(double, progress);
        QFETCH(QString, text);
        QCOMPARE(TextCopy::percentText(progress), text);
    }

    void cardIsRaisedUnlessTransparent()
    {
        // With no colour given, the card has an opaque colour and is raised; with a transparent
        // colour it is flat.
        Card raised(new QWidget);
        QVERIFY(raised.isRaised());
        QVERIFY(raised.effectiveColor().isValid() && raised.effectiveColor().alpha() == 255);
        Card flat(new QWidget, Qt::transparent);
        QVERIFY(!flat.isRaised());
        QCOMPARE(flat.effectiveColor().alpha(), 0);
    }

    // The cached shadow gives the drop-shadow effect's pixels (within rounding). Only at ratio 1:
    // rendered into a picture of ratio 2 the effect blurs its own way, unlike in a window.
    void boxShadowPaintsWhatTheEffectDid()
    {
        // A partly transparent tint (alpha 89 of 255), so differences in alpha show up.
        const QColor tint(68, 138, 255, 89);
        {
            const qreal ratio = 1.0;
            auto render = [ratio](QWidget &holder) {
                holder.resize(220, 130);
                // The image is sized by the ratio and given the same device pixel ratio, so the
                // widget still paints in logical coordinates.
                QImage image(holder.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
                // Only DrawChildren is passed, so no background is drawn and only the box and its
                // shadow land on the transparent image.
                holder.render(&image, {}, {}, QWidget::DrawChildren);
                return image;
            };
            auto box = [](QWidget *holder) {
                auto *rounded = new RoundedBox(holder);
                rounded->setGeometry(12, 10, 190, 100);
                rounded->setRadius(25);
                rounded->setColor(Qt::white);
                return rounded;
            };
            QWidget withEffect;
            auto *effect = new QGraphicsDropShadowEffect;
            effect->setBlurRadius(10);
            effect->setOffset(0, 2);
            effect->setColor(tint);
            // The reference: Qt's drop-shadow effect with blur 10 and offset (0, 2) on the box.
            box(&withEffect)->setGraphicsEffect(effect);

            struct Painted : QWidget
            {
                RoundedBox *shown = nullptr;
                QColor tint;
                void paintEvent(QPaintEvent *) override
                {
                    QPainter painter(this);
                    // The same blur, offset and tint, painted by BoxShadow in the parent's
                    // paintEvent so the box child draws over it.
                    BoxShadow{10, {0, 2}, tint}.paint(painter, shown);
                }
            } painted;
            painted.tint = tint;
            painted.shown = box(&painted);

            const QImage expected = render(withEffect);
            const QImage actual = render(painted);
            // Holds the largest difference in alpha, red or blue over all pixels.
            int worst = 0;
            for (int y = 0; y < expected.height(); ++y) {
                for (int x = 0; x < expected.width(); ++x) {
                    const QRgb a = expected.pixel(x, y), b = actual.pixel(x, y);
                    worst = std::max({worst, qAbs(qAlpha(a) - qAlpha(b)), qAbs(qRed(a) - qRed(b)), qAbs(qBlue(a) - qBlue(b))});
                }
            }
            // Up to 6 levels of difference are allowed for rounding.
            QVERIFY2(worst <= 6, qPrintable(QStringLiteral("ratio %1: off by %2").arg(ratio).arg(worst)));
            // And there is a shadow: below the box, the tint shows.
            QVERIFY(qAlpha(actual.pixel(QPoint(110, 112) * ratio)) > 0);
        }
    }
};

QUILLET_TEST(CardsTest)
#include "CardsTest.moc"
