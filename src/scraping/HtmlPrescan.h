#pragma once
// A cheap look at a page's markup before the HTML parser builds a tree of it. The parser's time
// grows with the depth of the tree (it walks the open elements at every tag) and freeing the tree
// recurses once per level, so a hostile page of nested tags can hold a thread for minutes or
// overflow its stack. This scan follows the tokenizer's rules for tags, attributes, comments and
// script text, and keeps a stack of open elements that errs towards too deep: an end tag closes
// only what the parser surely closes, a tag the parser may ignore still counts. Pages deeper or
// with more start tags than the limits are not parsed at all.
#include <QByteArrayView>
#include <QString>

class HtmlPrescan
{
public:
    struct Limits
    {
        int maxDepth = 512;
        qsizetype maxStartTags = 100'000;
    };

    struct Shape
    {
        int deepest = 0;           // the stack's greatest depth
        qsizetype startTags = 0;   // start tags seen (up to where the scan stopped)
        bool withinLimits = true;  // false: the scan stopped at a limit
    };

    // html: the page as UTF-8.
    static Shape measure(QByteArrayView html, const Limits &limits);
    static Shape measure(QByteArrayView html) { return measure(html, Limits()); }
};
