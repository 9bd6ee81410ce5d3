#pragma once
// A small CSS selector: type (or *), .class, #id, [attr], [attr=value] with the value quoted
// by " or ' or bare, compounds of these, and the descendant (space) and child (>) combinators.
// That covers the store-page queries without pulling in a browser engine.
#include <QString>
#include <optional>
#include <string>
#include <vector>

struct GumboInternalNode;

class CssSelector
{
public:
    // The selector, or nothing with a reason in *error when the text is not in the grammar.
    static std::optional<CssSelector> parse(const QString &text, QString *error = nullptr);

    // Elements under root (root included) that match, in document order; at most one when
    // firstOnly. Template contents are not searched, as in a browser.
    std::vector<const GumboInternalNode *> select(const GumboInternalNode *root,
                                                  bool firstOnly = false) const;

private:
    struct AttributeTest
    {
        std::string name; // lower case
        std::optional<std::string> value;
    };
    struct Compound
    {
        std::string type; // lower case; empty matches any element
        std::vector<std::string> classes;
        std::vector<AttributeTest> attributes;
    };
    enum class Combinator { Descendant, Child };

    class Parser;
    class Matcher;

    CssSelector() = default;

    // m_combinators[i] joins m_compounds[i] and m_compounds[i + 1].
    std::vector<Compound> m_compounds;
    std::vector<Combinator> m_combinators;
};
