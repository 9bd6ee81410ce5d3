/*
 * Tests HtmlPrescan::measure, which reports how deep a page would nest, how many start tags it
 * holds, and whether both stay within limits. Each row pairs markup with the expected verdict. A
 * failure message shows the measured depth and start-tag count.
 */
#include "scraping/HtmlPrescan.h"

#include "TestRegistry.h"

#include <QTest>

namespace {
QByteArray times(const QByteArray &piece, int count)
{
    return piece.repeated(count);
}
} // namespace

// The scan must never count less deep than the parser builds (a hostile page would slip
// through); on ordinary markup it must not refuse.
class HtmlPrescanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measure_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<bool>("within");

        QTest::newRow("store page") << QByteArray("<!DOCTYPE html><html><head><title>A < B</title><meta charset=utf-8>"
                                                  "<script>var s = '<div><div>';</script></head><body><div class=a>"
                                                  "<img src=x><p>one<p>two<ul><li>a<li>b</ul></div></body></html>")
                                    << true;
        // 512 nested divs pass and 513 fail, which puts the depth limit between them.
        QTest::newRow("512 levels") << times("<div>", 512) << true;
        QTest::newRow("513 levels") << times("<div>", 513) << false;
        QTest::newRow("1,000,000 nested div") << times("<div>", 1'000'000) << false;
        QTest::newRow("<b><i> x 300k") << times("<b><i>", 300'000) << false;
        QTest::newRow("<table><tr><td> x 100k") << times("<table><tr><td>", 100'000) << false;
        // <br> never nests, so 100,001 of them are refused on the tag count alone.
        QTest::newRow("too many tags") << times("<br>", 100'001) << false;
        // 50,000 start tags that close at once stay within both limits.
        QTest::newRow("closed divs") << times("<div></div>", 50'000) << true;
        // Elements closed implicitly by a following <p>, <li>, <tr> or <td> must not count as
        // nesting.
        QTest::newRow("unclosed paragraphs and items")
            << times("<p>a", 10'000) + "<ul>" + times("<li>b", 10'000) + "</ul><table>" + times("<tr><td>c<td>d", 1000) + "</table>" << true;
        // Markup inside script text or a comment is text, not tags.
        QTest::newRow("tags in script text") << "<script>" + times("<div>", 1000) + "</script>" << true;
        QTest::newRow("tags in a comment") << "<!--" + times("<div>", 1000) + "-->" << true;
        // Inside svg the trailing slash really closes the element.
        QTest::newRow("svg self-closing paths") << "<svg>" + times("<path d='M0 0'/>", 1000) + "</svg>" << true;
        // Constructs that make a naive count too shallow.
        QTest::newRow("abrupt comment") << "<!-->" + times("<div>", 1000) + "-->" << false;
        // In an unquoted attribute value a quote is an ordinary character, so the tag ends at the
        // first > and the divs that follow are real.
        QTest::newRow("quote inside an unquoted value") << "<a title=x\">" + times("<div>", 1000) + "\">" << false;
        // End tags that match no open element are ignored and close nothing.
        QTest::newRow("end tags of nothing") << times("<div></x>", 1000) << false;
        // None of these end tags pops the div opened inside, so depth grows with each repeat, as
        // in the next two rows.
        QTest::newRow("span end over a div") << times("<span><div></span>", 1000) << false;
        QTest::newRow("formatting end over a div") << times("<b><div></b>", 1000) << false;
        QTest::newRow("form end over a div") << times("<form><div></form>", 1000) << false;
        // </body> does not close the open divs, so the two runs stack up to 800 levels.
        QTest::newRow("body end tag") << times(times("<div>", 400) + "</body>", 2) << false;
        // On an HTML element the trailing slash is ignored, so each div stays open.
        QTest::newRow("self-closing div stays open") << times("<div/>", 1000) << false;
        // A <p> leaves svg for HTML, where the slash no longer closes anything.
        QTest::newRow("out of svg by a paragraph") << "<svg><p>" + times("<div/>", 1000) << false;
        // annotation-xml with a text/html encoding, like svg title in the next row, switches back
        // to HTML rules, so the slashes stop closing.
        QTest::newRow("HTML inside annotation-xml")
            << "<math><annotation-xml encoding=\"text/html\">" + times("<x/>", 1000) << false;
        QTest::newRow("HTML inside svg title") << "<svg><title>" + times("<div>", 1000) << false;
        // A style start tag inside select is dropped, so </select> is not swallowed as style text
        // and the divs that follow are markup.
        QTest::newRow("style ignored in a select") << "<select><style></select>" + times("<div>", 1000) << false;
    }
    void measure()
    {
        QFETCH(QByteArray, html);
        QFETCH(bool, within);
        const HtmlPrescan::Shape shape = HtmlPrescan::measure(html);
        QVERIFY2(shape.withinLimits == within, qPrintable(QStringLiteral("deepest %1, %2 start tags")
                                                              .arg(shape.deepest)
                                                              .arg(shape.startTags)));
    }
};

QUILLET_TEST(HtmlPrescanTest)
#include "HtmlPrescanTest.moc"
