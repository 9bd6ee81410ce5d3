#pragma once
// A view of one element of an HtmlDocument; valid while the document lives.
#include <QString>
#include <optional>

struct GumboInternalNode;

class HtmlElement
{
public:
    explicit HtmlElement(const GumboInternalNode *node) : m_node(node) {}

    // Lower case for HTML elements.
    QString tagName() const;
    // The value as written (entities decoded), or nothing when the element lacks it.
    std::optional<QString> attribute(const QString &name) const;

private:
    const GumboInternalNode *m_node;
};
