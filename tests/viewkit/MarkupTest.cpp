/*
 * Checks Markup, which splits text into plain and emphasised runs marked by pairs of ^^ with
 * backslash escapes. It also checks MarkupLabel, which lays out runs of text, font and colour with
 * a line limit and an ellipsis. The parse rows pin down how markers pair, what stays literal and
 * how escapes work, and escape must carry any typed text through as one plain run. The label tests
 * render into images and compare pixels and heights.
 */
#include <QImage>
#include <QTest>
#include <QWidget>

#include "TestRegistry.h"
#include "viewkit/Fonts.h"
#include "viewkit/Markup.h"
#include "viewkit/MarkupLabel.h"

// Lets QList<TextRun> serve as a QTest data column.
Q_DECLARE_METATYPE(QList<TextRun>)

class MarkupTest : public QObject
{
    Q_OBJECT

    static TextRun plain(const QString &t) { return {t, false}; }
    // Shorthands for runs built as text plus an emphasis flag, which is true for emphasis.
    static TextRun em(const QString &t) { return {t, true}; }

private Q_SLOTS:
    void parseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<TextRun>>("runs");
        QTest::newRow("leading emphasis") << "^^Verify^^ your account" << QList<TextRun>{em("Verify"), plain(" your account")};
        QTest::newRow("empty emphasis at end") << "QUILLET ^^^^" << QList<TextRun>{plain("QUILLET "), em("")};
        // Markers pair in order from the left: the first two enclose "ann ", the last two enclose
        // a space, and "welcome" between the pairs stays plain.
        QTest::newRow("markers pair left to right")
            << "^^ann ^^welcome^^ ^^" << QList<TextRun>{em("ann "), plain("welcome"), em(" ")};
        QTest::newRow("plain only") << "plain" << QList<TextRun>{plain("plain")};
        QTest::newRow("empty") << "" << QList<TextRun>{};
        QTest::newRow("adjacent") << "^^a^^^^b^^" << QList<TextRun>{em("a"), em("b")};
        QTest::newRow("unpaired marker stays") << "a ^^b" << QList<TextRun>{plain("a ^^b")};
        // The first four carets make an empty emphasis, and the last two have no partner, so they
        // stay as text.
        QTest::newRow("six carets") << "^^^^^^" << QList<TextRun>{em(""), plain("^^")};
        QTest::newRow("no match across a line break")
            << "x ^^line\nbreak^^ y" << QList<TextRun>{plain("x ^^line\nbreak^^ y")};
        QTest::newRow("single carets") << "2^3 ^ 4" << QList<TextRun>{plain("2^3 ^ 4")};
        // Each backslash-caret gives a literal caret and the final lone caret stays, so the result
        // is ^^a^^ with no emphasis.
        QTest::newRow("escaped markers") << "\\^\\^a\\^^" << QList<TextRun>{plain("^^a^^")};
        // The escaped caret becomes part of the emphasised text, and the ^^ right after it closes
        // the emphasis.
        QTest::newRow("escaped caret inside emphasis") << "^^a\\^^^b" << QList<TextRun>{em("a^"), plain("b")};
        // A doubled backslash gives one literal backslash and leaves the following ^^ free to open
        // emphasis.
        QTest::newRow("escaped backslash before a marker") << "\\\\^^b^^" << QList<TextRun>{plain("\\"), em("b")};
        // A backslash before anything but a caret or a backslash is kept as it is.
        QTest::newRow("other backslashes stay") << "C:\\new \\n" << QList<TextRun>{plain("C:\\new \\n")};
    }
    void parseText()
    {
        QFETCH(QString, text);
        QFETCH(QList<TextRun>, runs);
        QCOMPARE(Markup::parseText(text), runs);
    }

    // Text from users and the backend reads exactly as typed, whatever markup surrounds it.
    void escapedTextReadsAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("markers") << "^^x^^";
        QTest::newRow("html tag") << "<b>bold</b>";
        QTest::newRow("entity") << "&amp; &lt;";
        QTest::newRow("trailing backslash") << "path\\";
        QTest::newRow("backslash caret") << "\\^^x\\^^";
        QTest::newRow("lone carets") << "^ ^^^ ^";
        QTest::newRow("emoji and scripts") << "\U0001F600 \u0633\u0644\u0627\u0645 \u4E2D^^";
    }
    void escapedTextReadsAsTyped()
    {
        QFETCH(QString, typed);
        // Escaping then parsing gives back the typed text as one plain run, and plainText returns
        // it unchanged.
        QCOMPARE(Markup::parseText(Markup::escape(typed)), QList<TextRun>{plain(typed)});
        QCOMPARE(Markup::plainText(Markup::escape(typed)), typed);
        // The program's own emphasis around it still works, and the typed text stays plain.
        const QList<TextRun> runs = Markup::parseText(QStringLiteral("^^app :^^ ") + Markup::escape(typed)
                                                      + QStringLiteral(" ^^end^^"));
        // Escaped text inside program markup: the emphasis before and after it survives, and the
        // typed part with its surrounding spaces forms one plain run.
        QCOMPARE(runs, (QList<TextRun>{em("app :"), plain(" " + typed + " "), em("end")}));
    }

    void labelLimitsLinesWithEllipsis()
    {
        MarkupLabel label;
        label.setRuns({{QStringLiteral("first line\nsecond line\nthird line"), Fonts::abeezee(15), Qt::black}});
        label.resize(400, 100);
        // Without a line limit nothing is elided.
        QCOMPARE(label.isElided(), false);
        // Limiting the label to two lines elides it at once: the third line is dropped and the
        // text ends with U+2026.
        label.setMaxLines(2);
        QVERIFY(label.isElided());
        const QString shown = label.shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("first line\nsecond line")), qPrintable(shown));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(!shown.contains(QStringLiteral("third")));
        // Two lines high, not three.
        const int twoLines = label.heightForWidth(400);
        label.setMaxLines(0);
        QVERIFY(label.heightForWidth(400) > twoLines);
    }

    // A new colour keeps the measured size and draws in that colour; new words are measured again
    // at each width asked before.
    void recolouringKeepsTheSizeAndNewWordsAreMeasuredAgain()
    {
        MarkupLabel label;
        const QFont font = Fonts::abeezee(15);
        const QString words = QStringLiteral("one two three four five six seven eight nine ten");
        label.setRuns({{words, font, Qt::black}});
        label.resize(120, 300);
        const int narrow = label.heightForWidth(120);
        const int wide = label.heightForWidth(600);
        QVERIFY(narrow > wide);
        // Only the colour changes, so the height at width 120 must equal the earlier one.
        label.setRuns({{words, font, Qt::red}});
        QCOMPARE(label.heightForWidth(120), narrow);
        QImage picture(label.size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        label.render(&picture);
        bool red = false;
        // Looks for any strongly red pixel to prove the label was drawn in the new colour.
        for (int y = 0; y < picture.height() && !red; ++y) {
            for (int x = 0; x < picture.width() && !red; ++x) {
                const QColor c = picture.pixelColor(x, y);
                red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
            }
        }
        QVERIFY(red);
        // Doubled text must raise the height at both widths measured before, so earlier measures
        // are not reused for new words.
        label.setRuns({{words + QLatin1Char(' ') + words, font, Qt::red}});
        QVERIFY(label.heightForWidth(120) > narrow);
        QVERIFY(label.heightForWidth(600) > wide);
    }

    // A label measured through its size hint keeps its unwrapped lines for wider widths: drawn at
    // such a width it must look exactly as a label laid out only at that width.
    void sizeHintThenWiderDrawsAsAFreshLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("left") << QStringLiteral("Total earnings this month") << left;
        QTest::newRow("centred") << QStringLiteral("Total earnings") << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("right") << QStringLiteral("45.67 $") << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("right to left text") << QStringLiteral("درآمد امروز") << left;
        QTest::newRow("forced break") << QStringLiteral("first line") + QChar::LineSeparator + QStringLiteral("second") << left;
    }

    void sizeHintThenWiderDrawsAsAFreshLayout()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        int hinted = 0;
        // Builds a fresh label on each call; with measureFirst it calls sizeHint before the resize
        // to 400 by 60 and keeps the hinted width.
        auto draw = [&](bool measureFirst) {
            MarkupLabel label;
            label.setRuns({{text, Fonts::abeezee(15), Qt::black}});
            label.setAlignment(Qt::Alignment(alignment));
            if (measureFirst)
                hinted = label.sizeHint().width();
            label.resize(400, 60);
            QImage picture(label.size(), QImage::Format_ARGB32);
            picture.fill(Qt::white);
            label.render(&picture);
            return picture;
        };
        const QImage fresh = draw(false);
        // Both images must match pixel for pixel, and the hint must be a real unwrapped width
        // below 400.
        QCOMPARE(draw(true), fresh);
        QVERIFY(hinted > 0 && hinted < 400);
    }

    void ellipsisStaysOnTheLastShownLine()
    {
        // The line starts in a small typeface and goes on in a much larger one: an elision measured
        // with the first typeface alone would push the ellipsis onto a line that is never drawn.
        MarkupLabel label;
        label.setRuns({{QStringLiteral("Network pictures: "), Fonts::abeezee(12), Qt::black},
                       {QStringLiteral("failed and loading and waiting"), Fonts::abeezee(30), Qt::blue}});
        label.setMaxLines(1);
        label.resize(300, 60);
        // At 300 pixels one line cannot hold both runs, so the label elides; the shown text keeps
        // the small run and at least one letter of the large run before the ellipsis.
        QVERIFY(label.isElided());
        const QString shown = label.shownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("Network pictures: f")), qPrintable(shown));
    }
};

// Registers the class with the test runner; the moc include supplies its Q_OBJECT code.
QUILLET_TEST(MarkupTest)
#include "MarkupTest.moc"
