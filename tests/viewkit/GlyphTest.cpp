/*
 * Lays out the emoji, Persian, CJK and mixed samples in each of the three app fonts, giving twelve
 * rows. A row fails if any shaped glyph has index 0, the missing-glyph box, whichever font drew
 * it, fallbacks included. Failures list the family of each font that came up short.
 */
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include "TestRegistry.h"
#include "viewkit/Fonts.h"

class GlyphTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // User text in any script or with emoji is drawn with real glyphs: glyph 0 is a font's
    // "missing" box.
    void userTextHasEveryGlyph_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("text");
        const QStringList samples{
            QStringLiteral("\U0001F600\U0001F680\U0001F389\U0001F44D\U0001F3FD\u2764\uFE0F\U0001F1EE\U0001F1F7"),
            QStringLiteral("\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627 \u067E\u06CC\u0686 \u06AF\u0698"),
            QStringLiteral("\u4E2D\u6587 \u65E5\u672C\u8A9E\u3072\u3089\u304C\u306A \uD55C\uAD6D\uC5B4"),
            QStringLiteral("Sara \U0001F600 \u0633\u0627\u0631\u0627 \u838E\u62C9"),
        };
        const QStringList names{QStringLiteral("emoji"), QStringLiteral("persian"), QStringLiteral("cjk"),
                                QStringLiteral("mixed")};
        // Each face is crossed with each sample, and rows are named like "capriola, cjk".
        for (const QString &face : {QStringLiteral("abeezee"), QStringLiteral("capriola"), QStringLiteral("standard")}) {
            for (qsizetype i = 0; i < samples.size(); ++i)
                QTest::addRow("%s, %s", qPrintable(face), qPrintable(names[i])) << face << samples[i];
        }
    }
    void userTextHasEveryGlyph()
    {
        QFETCH(QString, face);
        QFETCH(QString, text);
        const QFont font = face == QLatin1String("abeezee")    ? Fonts::abeezee(18)
                           : face == QLatin1String("capriola") ? Fonts::capriola(18)
                                                               : Fonts::standard(18);
        // A single line without a width limit holds the whole sample, so every character goes
        // through shaping.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        QStringList missing;
        // Runs are split by font, so characters that fall back to another font are checked in that
        // font's run.
        for (const QGlyphRun &run : layout.glyphRuns()) {
            for (const quint32 index : run.glyphIndexes()) {
                ++glyphs;
                if (index == 0)
                    missing << run.rawFont().familyName();
            }
        }
        // Guards against passing on an empty layout, where no glyph could be missing.
        QVERIFY(glyphs > 0);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("missing glyphs in ") + missing.join(QStringLiteral(", "))));
    }
};

QUILLET_TEST(GlyphTest)
#include "GlyphTest.moc"
