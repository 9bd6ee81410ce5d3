#pragma once
// An HTML document parsed by the standard HTML5 rules (gumbo), queried with CssSelector.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "scraping/CssSelector.h"
#include "scraping/HtmlElement.h"

struct GumboInternalOutput;

class HtmlDocument
{
public:
    // Bytes as UTF-8; invalid sequences become replacement characters.
    explicit HtmlDocument(QByteArray utf8);
    explicit HtmlDocument(const QString &html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // Elements point into the document: asking a temporary document would leave them dangling.
    QList<HtmlElement> select(const CssSelector &selector) const &;
    std::optional<HtmlElement> selectFirst(const CssSelector &selector) const &;
    QList<HtmlElement> select(const CssSelector &selector) && = delete;
    std::optional<HtmlElement> selectFirst(const CssSelector &selector) && = delete;

private:
    // The tree points into the source text, so it lives as long as the tree.
    QByteArray m_source;
    GumboInternalOutput *m_output;
};
