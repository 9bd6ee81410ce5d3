/*
 * Owns the UTF-8 source and the gumbo tree parsed from it, and wraps the nodes a CssSelector finds
 * as HtmlElement views into that tree.
 */
#include "scraping/HtmlDocument.h"

#include <gumbo.h>

namespace {

GumboOutput *parseHtml(QByteArrayView utf8)
{
    GumboOptions options = kGumboDefaultOptions;
    // Parse errors are of no use here; recording them all costs memory on hostile pages.
    options.max_errors = 0;
    return gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
}

} // namespace

// m_source is declared before m_output, so it is already filled when parseHtml reads it; swapping
// those members would parse an unconstructed array.
HtmlDocument::HtmlDocument(QByteArray utf8) : m_source(std::move(utf8)), m_output(parseHtml(m_source))
{
}

HtmlDocument::HtmlDocument(const QString &html) : HtmlDocument(html.toUtf8()) {}

HtmlDocument::~HtmlDocument()
{
    gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

QList<HtmlElement> HtmlDocument::select(const CssSelector &selector) const &
{
    QList<HtmlElement> elements;
    for (const GumboNode *node : selector.select(m_output->document))
        elements.append(HtmlElement(node));
    return elements;
}

std::optional<HtmlElement> HtmlDocument::selectFirst(const CssSelector &selector) const &
{
    // Passing true stops the walk at the first match instead of collecting them all.
    const auto nodes = selector.select(m_output->document, true);
    if (nodes.empty())
        return std::nullopt;
    return HtmlElement(nodes.front());
}
