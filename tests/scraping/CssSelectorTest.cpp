/*
 * Tests the CSS selector engine against the tree HtmlDocument builds. Each case parses a selector
 * with CssSelector::parse, builds an HtmlDocument from raw bytes, runs select and compares the
 * matches' id attributes in document order. This checks the selector rules and the parser's
 * handling of broken markup together. A second table lists selector texts that must fail to parse
 * with a message. A deep-nesting case runs selectors over 5000 nested elements.
 */
#include "scraping/CssSelector.h"
#include "scraping/HtmlDocument.h"

#include "TestRegistry.h"

#include <QTest>

class CssSelectorTest : public QObject
{
    Q_OBJECT

private:
    // The "id" of every match, in order, joined by commas.
    static QString matchedIds(const QByteArray &html, const QString &selectorText)
    {
        QString error;
        // A failed parse comes back as text, so a mismatch shows the parser's message in the test
        // output instead of an empty list.
        const std::optional<CssSelector> selector = CssSelector::parse(selectorText, &error);
        if (!selector)
            return QStringLiteral("parse error: ") + error;
        const HtmlDocument document(html);
        QStringList ids;
        for (const HtmlElement &element : document.select(*selector))
            ids.append(element.attribute(QStringLiteral("id")).value_or(QStringLiteral("?")));
        return ids.join(QLatin1Char(','));
    }

private Q_SLOTS:
    void select_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("ids");

        // The rows below reuse this three-class selector; all three classes must be present, in
        // any order.
        const QString icon = QStringLiteral("img.T75of.cN0oRe.fFmL2e");
        QTest::newRow("classes in another order")
            << QByteArray("<img id=a class='fFmL2e T75of cN0oRe'>") << icon << "a";
        // Class lists split on tab, newline and form feed as well as on spaces.
        QTest::newRow("extra classes and mixed whitespace")
            << QByteArray("<img id=a class=\"x\tT75of\n cN0oRe  fFmL2e\fy\">") << icon << "a";
        QTest::newRow("one class missing")
            << QByteArray("<img id=a class='T75of cN0oRe'>") << icon << "";
        // Classes compare as whole tokens, so a longer class name containing one of them does not
        // match.
        QTest::newRow("class is a longer word")
            << QByteArray("<img id=a class='T75off cN0oRe fFmL2e'>") << icon << "";
        QTest::newRow("class names are case-sensitive")
            << QByteArray("<img id=a class='t75of cN0oRe fFmL2e'>") << icon << "";
        // Tag and attribute names match regardless of case, unlike class values.
        QTest::newRow("tag and attribute names are not")
            << QByteArray("<IMG ID=a CLASS='T75of cN0oRe fFmL2e'>") << "IMG.T75of.cN0oRe.fFmL2e" << "a";
        QTest::newRow("right classes on another element")
            << QByteArray("<div id=a class='T75of cN0oRe fFmL2e'></div>") << icon << "";
        QTest::newRow("first in document order")
            << QByteArray("<div><p><img id=a class='T75of cN0oRe fFmL2e'></p></div>"
                          "<img id=b class='T75of cN0oRe fFmL2e'>")
            << icon << "a,b";

        // Ids d, s and u quote the same value in three styles; n and c differ in the value; e
        // writes it with a character reference; m is not an img; x lacks the attribute.
        const QByteArray itemprops("<img id=d itemprop=\"image\"><img id=s itemprop='image'>"
                                   "<img id=u itemprop=image><img id=n itemprop='images'>"
                                   "<img id=c itemprop='Image'><img id=e itemprop='imag&#101;'>"
                                   "<meta id=m itemprop='image'><img id=x>");
        // The character reference is decoded before comparing, so e matches; values compare
        // case-sensitively, so c does not.
        QTest::newRow("attribute, double quotes") << itemprops << "img[itemprop=\"image\"]" << "d,s,u,e";
        QTest::newRow("attribute, single quotes") << itemprops << "img[itemprop='image']"
                                                  << "d,s,u,e";
        QTest::newRow("attribute, bare value") << itemprops << "img[ itemprop = image ]" << "d,s,u,e";
        // A bare attribute name matches any value on any element, including the meta.
        QTest::newRow("attribute present") << itemprops << "[itemprop]" << "d,s,u,n,c,e,m";
        QTest::newRow("quoted value with spaces and brackets")
            << QByteArray("<img id=a alt='a ] b'><img id=b alt='a'>") << "img[alt=\"a ] b\"]" << "a";
        QTest::newRow("empty value")
            << QByteArray("<img id=a alt=''><img id=b alt='x'><img id=c>") << "img[alt='']" << "a";

        // In this tree, div d holds span s (which holds img a) and img b, and img c lies outside
        // the div.
        const QByteArray nested("<div id=d><span id=s><img id=a></span><img id=b></div><img id=c>");
        QTest::newRow("descendant") << nested << "div img" << "a,b";
        QTest::newRow("child") << nested << "div > img" << "b";
        QTest::newRow("child without spaces") << nested << "div>img" << "b";
        QTest::newRow("child then descendant") << nested << "div > span img" << "a";
        // The nearest div is not the section's child; the one above it is.
        QTest::newRow("descendant has to look past the nearest ancestor")
            << QByteArray("<section><div id=o><div id=i><p><img id=a></p></div></div></section>")
            << "section > div img" << "a";
        QTest::newRow("universal and id") << nested << "#d > *" << "s,b";
        // The root html element has no parent element, so no child combinator can reach it.
        QTest::newRow("html is not a child of anything") << nested << "* > html" << "";

        // Following HTML parsing rules, the second <p> closes the first, so b sits in the second
        // p. The tag left unfinished at end of input is dropped, so c never exists.
        QTest::newRow("unclosed tags")
            << QByteArray("<div id=d><p id=p><img id=a itemprop=image><p><img id=b itemprop=image><img id=c itemprop=image")
            << "div > p > img[itemprop=image]" << "a,b";
        // After </b>, the still-open i is rebuilt around what follows, so the image's parent is an
        // i.
        QTest::newRow("misnested formatting")
            << QByteArray("<b id=b><i id=i>x</b><img id=a class='T75of cN0oRe fFmL2e'></i>")
            << "i > img.T75of" << "a";
        // An img may not sit directly inside a table, so it is placed before the table, directly
        // under body.
        QTest::newRow("image moved out of a table")
            << QByteArray("<table id=t><tr><img id=a itemprop=image><td id=c>x</td></tr></table>")
            << "body > img[itemprop=image]" << "a";
        // Template contents are kept outside the main tree, so only b is found.
        QTest::newRow("template contents are not searched")
            << QByteArray("<template id=t><img id=a itemprop=image></template><img id=b itemprop=image>")
            << "img[itemprop=image]" << "b";
        // The parser lowercases the element name, so the lowercase selector finds it.
        QTest::newRow("custom element")
            << QByteArray("<My-Widget id=w><img id=a></My-Widget>") << "my-widget > img" << "a";
        // Subtracting one drops only the terminating NUL, so the leading NUL byte stays in the
        // input.
        static const char garbage[] = "\x00\xff<<img id=a itemprop=image></p></>>";
        QTest::newRow("garbage around")
            << QByteArray(garbage, sizeof garbage - 1) << "img[itemprop=image]" << "a";
    }
    void select()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, selector);
        QFETCH(QString, ids);
        QCOMPARE(matchedIds(html, selector), ids);
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("selector");
        // Besides malformed text, the list holds syntax the engine does not accept: selector
        // lists, sibling combinators, pseudo-classes, pseudo-elements and escapes.
        for (const char *text : {"", "   ", "img >", "> img", "img > > p", "img..a", "img.", "#",
                                 "img[", "img[]", "img[a=\"b]", "img[a='b\"]", "img[a=]", "img[a b]",
                                 "img,div", "a ~ b", "a + b", "img:hover", "img::before", "a\\b"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void parseErrors()
    {
        QFETCH(QString, selector);
        QString error;
        QVERIFY(!CssSelector::parse(selector, &error));
        // Every refusal must come with a message.
        QVERIFY(!error.isEmpty());
    }

    // A hostile page: deep nesting and a selector that fails late at every level.
    void deepNesting()
    {
        const int depth = 5000;
        QByteArray html;
        for (int i = 0; i < depth; ++i)
            html += "<div>";
        html += "<img id=a itemprop=image>";
        const HtmlDocument document(html);
        // No span exists, so the img has no match even though the three divs are found at every
        // level.
        QCOMPARE(document.select(*CssSelector::parse(QStringLiteral("span div div div img"))).size(), 0);
        // The child pair can sit anywhere in the chain, and exactly one img matches.
        QCOMPARE(document.select(*CssSelector::parse(QStringLiteral("body div div > div img"))).size(), 1);
        // Every one of the 5000 levels is kept in the tree and matched.
        QCOMPARE(document.select(*CssSelector::parse(QStringLiteral("div"))).size(), depth);
    }
};

QUILLET_TEST(CssSelectorTest)
#include "CssSelectorTest.moc"
