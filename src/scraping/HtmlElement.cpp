/*
 * Reads the tag name and attributes of one gumbo element node, converting gumbo's UTF-8 strings to
 * QString.
 */
#include "scraping/HtmlElement.h"

#include <gumbo.h>

QString HtmlElement::tagName() const
{
    const GumboElement &element = m_node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    // An unknown tag has no normalized name, so it is cut from its source text and lowered here.
    GumboStringPiece piece = element.original_tag;
    if (!piece.data || piece.length == 0)
        return {};
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

std::optional<QString> HtmlElement::attribute(const QString &name) const
{
    // A missing attribute gives nothing; a present but empty one gives an empty string.
    const GumboAttribute *attribute
        = gumbo_get_attribute(&m_node->v.element.attributes, name.toUtf8().constData());
    if (!attribute)
        return std::nullopt;
    return QString::fromUtf8(attribute->value);
}
