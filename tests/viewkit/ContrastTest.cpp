// Every text and mark the themes put on their page, cards and badges against the contrast a
// reader needs: 4.5 : 1 for body text, 3 : 1 for large text and for marks that are not text.
#include <QApplication>
#include <QTest>
#include <cmath>

#include "TestRegistry.h"
#include "viewkit/FocusRing.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ReadableFill.h"
#include "viewkit/Tone.h"
#include "viewkit/Styles.h"

namespace {

// Converts one sRGB channel in 0..1 to linear light: values up to 0.04045 are divided by 12.92,
// and higher ones follow the 2.4 power curve. For example 1.0 gives exactly 1.0 and 0.04 gives
// about 0.0031.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Relative luminance weights the linear channels 0.2126, 0.7152 and 0.0722, so white is 1.0 and
// black is 0. Alpha is ignored.
double luminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

// Ratio of the lighter luminance to the darker, each plus 0.05, so the order of the arguments does
// not matter. Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and equal colours give exactly 1.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Least ratio for ordinary text, written as the ratio's left side: 4.5 means 4.5 : 1.
constexpr double bodyText = 4.5;
// Least ratio for large text and for marks that are not text, such as icons, outlines and the
// focus ring.
constexpr double largeOrMark = 3.0;

// One row of the check: a readable label used in the row name, and two colour getters that are
// called only when the row runs.
struct ColourPair
{
    const char *name;
    // A getter rather than a stored colour, because the Styles colours depend on the theme that
    // the row applies just before it calls this.
    std::function<QColor()> foreground;
    std::function<QColor()> background;
    double needed;
};

// Page, card and white backgrounds shared by many rows; page and card read the theme that is
// active when they are called.
QColor page() { return Styles::scaffoldBackgroundColor(nullptr); }
QColor card() { return Styles::cardColor(nullptr); }
QColor white() { return QColor(Qt::white); }

const QList<ColourPair> &pairs()
{
    // Built once, on the first call, and reused by both the data function and the test. The order
    // of the entries fixes the index that each data row carries.
    static const QList<ColourPair> list{
        {"body text on the page", [] { return Styles::bodyTextColor(nullptr); }, page, bodyText},
        {"body text on a card", [] { return Styles::bodyTextColor(nullptr); }, card, bodyText},
        {"grey text on the page", [] { return Styles::lightDarkGreyColor(nullptr); }, page, bodyText},
        {"grey text on a card", [] { return Styles::lightDarkGreyColor(nullptr); }, card, bodyText},
        {"titles on a card", [] { return Styles::titleWidetColor(nullptr); }, card, largeOrMark},
        {"titles on the page", [] { return Styles::titleWidetColor(nullptr); }, page, largeOrMark},
        {"a rise on a card", [] { return Styles::positiveTextColor(nullptr); }, card, bodyText},
        {"a field's complaint on the page", [] { return Styles::warningTextColor(nullptr); }, page, bodyText},
        {"a field's complaint on a card", [] { return Styles::warningTextColor(nullptr); }, card, bodyText},
        {"a warning in a dialog", [] { return Styles::dangerTextColor(nullptr); }, page, bodyText},
        {"a link on the page", [] { return Styles::linkTextColor(nullptr); }, page, bodyText},
        {"a link on a card", [] { return Styles::linkTextColor(nullptr); }, card, bodyText},
        {"text in a field", [] { return NamedColors::grey700(); }, [] { return QColor(Qt::white); }, bodyText},
        {"a field's buttons", [] { return Styles::quietIconColor(); }, [] { return QColor(Qt::white); }, largeOrMark},
        {"an unselected navigation icon", [] { return Styles::quietIconColor(); },
         [] { return Styles::lightLightWhiteColor(); }, largeOrMark},
        {"the focus ring on the page", [] { return FocusRing::color(nullptr); }, page, largeOrMark},
        {"the focus ring on a card", [] { return FocusRing::color(nullptr); }, card, largeOrMark},
        {"the focus ring's inner line on a button", [] { return FocusRing::innerColor(nullptr); },
         [] { return FocusRing::color(nullptr); }, largeOrMark},
        {"an open step's outline on a card", [] { return Styles::bodyTextColor(nullptr); }, card, largeOrMark},
        {"green emphasis in a title on the page", [] { return Styles::positiveTextColor(nullptr); }, page, largeOrMark},
        {"white on a primary button", white, [] { return ReadableFill::underWhiteText(NamedColors::blueAccent()); },
         bodyText},
        {"white on a blue button", white, [] { return ReadableFill::underWhiteText(NamedColors::blue()); }, bodyText},
        {"white on the selected chip", white, [] { return ReadableFill::underWhiteText(NamedColors::blueAccent()); },
         bodyText},
        {"white on a success banner", white, [] { return ReadableFill::underWhiteText(toneColour(Tone::Success)); },
         bodyText},
        {"white on a failure banner", white, [] { return ReadableFill::underWhiteText(toneColour(Tone::Failure)); },
         bodyText},
        {"white on a notice banner", white, [] { return ReadableFill::underWhiteText(toneColour(Tone::Notice)); },
         bodyText},
        {"white on a warning banner", white, [] { return ReadableFill::underWhiteText(toneColour(Tone::Warning)); },
         bodyText},
        {"white on a refusal banner", white, [] { return ReadableFill::underWhiteText(toneColour(Tone::Refusal)); },
         bodyText},
        {"palette text on its base", [] { return QApplication::palette().color(QPalette::Text); },
         [] { return QApplication::palette().color(QPalette::Base); }, bodyText},
    };
    // The list holds 29 pairs, so the data function below produces 58 rows, one for each pair in
    // each theme.
    return list;
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ends with the dark theme applied, whatever theme the last row left set.
    void cleanupTestCase() { Styles::applyTheme(true); }

    void eachPairIsReadable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("pair");
        // Every pair is checked in both themes, and rows are named like "light, body text on the
        // page".
        for (bool dark : {false, true}) {
            for (int i = 0; i < pairs().size(); ++i)
                QTest::addRow("%s, %s", dark ? "dark" : "light", pairs().at(i).name) << dark << i;
        }
    }
    void eachPairIsReadable()
    {
        QFETCH(bool, dark);
        // Only the index travels through the data table, so ColourPair needs no registered
        // metatype. The row looks its pair up again here.
        QFETCH(int, pair);
        // The theme must be applied before either getter runs, or the row would measure the
        // colours of the previous theme.
        Styles::applyTheme(dark);
        const ColourPair &p = pairs().at(pair);
        const QColor fore = p.foreground();
        const QColor back = p.background();
        const double ratio = contrast(fore, back);
        // On failure the message gives both colours as #rrggbb, the ratio to two decimals and the
        // threshold, for example "#777777 on #ffffff: 4.48 : 1, needs 4.5".
        QVERIFY2(ratio >= p.needed, qPrintable(QStringLiteral("%1 on %2: %3 : 1, needs %4")
                                                   .arg(fore.name(), back.name())
                                                   .arg(ratio, 0, 'f', 2)
                                                   .arg(p.needed)));
    }

    // The measure itself, on pairs whose ratio is known.
    void ratioOfKnownPairs()
    {
        // Ratios are compared as whole hundredths to avoid exact floating-point equality, so 21.0
        // becomes 2100.
        QCOMPARE(qRound(contrast(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(qRound(contrast(QColor::fromRgba(0xFF4CAF50), Qt::white) * 100), 278);
        // This comparison can be exact: equal luminances cancel in the division and give 1.0.
        QCOMPARE(contrast(Qt::white, Qt::white), 1.0);
        // ReadableFill's own measure must agree with the local one on the extreme pair.
        QCOMPARE(qRound(ReadableFill::contrast(Qt::black, Qt::white) * 100), 2100);
    }

    // A fill that already carries white text stays as it is; one that does not keeps its hue and
    // darkens only as far as it must.
    void fillsDarkenOnlyAsFarAsNeeded()
    {
        const QColor readable = QColor::fromRgba(0xFF1565C0);
        // A fill that already reaches 4.5 under white comes back unchanged, compared for equality.
        QCOMPARE(ReadableFill::underWhiteText(readable), readable);
        const QColor pale = NamedColors::green();
        const QColor shade = ReadableFill::underWhiteText(pale);
        QVERIFY(contrast(shade, Qt::white) >= bodyText);
        // The darkened shade must land in the band from 4.5 up to but not including 4.8, which
        // shows it was darkened only as far as needed.
        QVERIFY(contrast(shade, Qt::white) < bodyText + 0.3);
        // Its HSL hue may drift by at most 2 degrees from the original.
        QVERIFY(qAbs(shade.hslHue() - pale.hslHue()) <= 2);
        // The list form handles each entry the same way, so a readable last entry comes back as it
        // went in.
        QCOMPARE(ReadableFill::underWhiteText(QList<QColor>{pale, readable}).last(), readable);
        // Coloured text: darker on a light card, lighter on a dark one.
        for (const QColor &back : {QColor(Qt::white), QColor::fromRgba(0xFF303030)}) {
            // Checked on both a white card and a dark #303030 one, so the text colour must move in
            // whichever direction the background needs.
            const QColor text = ReadableFill::textOn(NamedColors::green(), back);
            QVERIFY2(contrast(text, back) >= bodyText, qPrintable(back.name()));
        }
    }
};

QUILLET_TEST(ContrastTest)
#include "ContrastTest.moc"
