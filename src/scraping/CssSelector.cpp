/*
 * Parses a small selector grammar into compounds joined by combinators, then matches it against a
 * gumbo tree. Parser reads the text once with one cursor and keeps the latest error in m_error; a
 * successful parse always holds one combinator fewer than compounds. select walks the tree and
 * asks a Matcher, built fresh for each call, about every element, so its memo tables last for one
 * walk only. Type names compare without ASCII case; class, id and attribute values compare byte
 * for byte.
 */
#include "scraping/CssSelector.h"

#include <gumbo.h>

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

bool isCssSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Bytes from 0x80 up count as name characters, so UTF-8 names pass through whole without being
// decoded.
bool isNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-'
        || c == '_' || u >= 0x80;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

std::string asciiLowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = asciiLower(c);
    return out;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

bool isElement(const GumboNode *node)
{
    return node && (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE);
}

// Known tags come back in gumbo's lower-case form; an unknown tag is cut from its source text with
// its case as written, which matchesCompound absorbs by comparing without case. No original text
// gives an empty name, which no typed compound matches.
std::string_view tagNameOf(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    if (!piece.data || piece.length == 0)
        return {};
    gumbo_tag_from_original_text(&piece);
    return {piece.data, piece.length};
}

// Null means the attribute is absent, which matchesCompound keeps apart from an attribute that is
// present but empty.
const char *attributeValue(const GumboElement &element, const std::string &name)
{
    const GumboAttribute *attribute = gumbo_get_attribute(&element.attributes, name.c_str());
    return attribute ? attribute->value : nullptr;
}

// Class lists are whitespace-separated sets, so order and extra classes do not matter.
bool hasClass(const char *classList, std::string_view wanted)
{
    // Each pass skips leading spaces, compares one token and drops it: in "a  b" looking for "b",
    // the first pass tests "a" and the second skips two spaces and finds "b". An empty or
    // all-space list gives false.
    std::string_view rest(classList);
    while (!rest.empty()) {
        size_t start = 0;
        while (start < rest.size() && isCssSpace(rest[start]))
            ++start;
        size_t end = start;
        while (end < rest.size() && !isCssSpace(rest[end]))
            ++end;
        if (end > start && rest.substr(start, end - start) == wanted)
            return true;
        rest.remove_prefix(end);
    }
    return false;
}

} // namespace

class CssSelector::Parser
{
public:
    explicit Parser(std::string text) : m_text(std::move(text)) {}

    // A compound, then optional spaces, then the end, a ">" for a child link, or a descendant link
    // if spaces came first. "div > p.x" yields div and p.x joined by Child; "div+p" fails at "+"
    // because no space preceded it.
    std::optional<CssSelector> run(QString *error)
    {
        CssSelector selector;
        skipSpaces();
        if (atEnd())
            return fail(error, QStringLiteral("empty selector"));
        for (;;) {
            Compound compound;
            if (!parseCompound(compound))
                return fail(error, m_error);
            selector.m_compounds.push_back(std::move(compound));

            // Trailing spaces are consumed here, so "a " ends cleanly instead of leaving a
            // dangling descendant combinator.
            const bool hadSpace = skipSpaces();
            if (atEnd())
                break;
            if (peek() == '>') {
                ++m_pos;
                skipSpaces();
                if (atEnd())
                    return fail(error, QStringLiteral("selector ends with a combinator"));
                selector.m_combinators.push_back(Combinator::Child);
            } else if (hadSpace) {
                selector.m_combinators.push_back(Combinator::Descendant);
            } else {
                return fail(error, unexpected());
            }
        }
        return selector;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return m_text[m_pos]; }

    bool skipSpaces()
    {
        const size_t start = m_pos;
        while (!atEnd() && isCssSpace(peek()))
            ++m_pos;
        return m_pos > start;
    }

    QString unexpected() const
    {
        if (atEnd())
            return QStringLiteral("unexpected end of selector");
        return QStringLiteral("unexpected \"%1\" at %2")
            .arg(QString::fromUtf8(&m_text[m_pos], 1))
            .arg(m_pos + 1);
    }

    std::optional<CssSelector> fail(QString *error, const QString &why)
    {
        if (error)
            *error = why;
        return std::nullopt;
    }

    // An empty name records an error at the cursor, which is how "." or "#" followed by a non-name
    // character is rejected.
    bool name(std::string &out)
    {
        const size_t start = m_pos;
        while (!atEnd() && isNameChar(peek()))
            ++m_pos;
        if (m_pos == start) {
            m_error = unexpected();
            return false;
        }
        out.assign(m_text, start, m_pos - start);
        return true;
    }

    // "*" or a type may come first, then any run of .class, #id and [..] tests in any order. The
    // any flag rejects an empty compound, such as the second ">" in "a > > b".
    bool parseCompound(Compound &compound)
    {
        bool any = false;
        if (!atEnd() && peek() == '*') {
            ++m_pos;
            any = true;
        } else if (!atEnd() && isNameChar(peek())) {
            std::string type;
            // The result can be ignored: the first character was already checked to be a name
            // character.
            name(type);
            compound.type = asciiLowered(type);
            any = true;
        }
        while (!atEnd()) {
            const char c = peek();
            if (c == '.') {
                ++m_pos;
                std::string cls;
                if (!name(cls))
                    return false;
                compound.classes.push_back(std::move(cls));
            } else if (c == '#') {
                ++m_pos;
                std::string id;
                if (!name(id))
                    return false;
                // An id becomes an attribute test on id, compared exactly like [id=...].
                compound.attributes.push_back({"id", std::move(id)});
            } else if (c == '[') {
                ++m_pos;
                AttributeTest test;
                if (!parseAttribute(test))
                    return false;
                compound.attributes.push_back(std::move(test));
            } else {
                break;
            }
            any = true;
        }
        if (!any) {
            m_error = unexpected();
            return false;
        }
        return true;
    }

    // Spaces are allowed around the name, the "=" and the value. Without "=" the test has no value
    // and checks presence only; a bare value must be a name, so [x=a b] fails at "b".
    bool parseAttribute(AttributeTest &test)
    {
        skipSpaces();
        std::string attributeName;
        if (!name(attributeName))
            return false;
        test.name = asciiLowered(attributeName);
        skipSpaces();
        if (!atEnd() && peek() == '=') {
            ++m_pos;
            skipSpaces();
            std::string value;
            if (!atEnd() && (peek() == '"' || peek() == '\'')) {
                if (!quoted(value))
                    return false;
            } else if (!name(value)) {
                return false;
            }
            test.value = std::move(value);
            skipSpaces();
        }
        if (atEnd() || peek() != ']') {
            m_error = atEnd() ? QStringLiteral("missing \"]\"") : unexpected();
            return false;
        }
        ++m_pos;
        return true;
    }

    // A backslash takes the next character literally, with no hex escapes, so 'a\'b' reads as a'b;
    // a backslash as the last character ends in the unterminated error.
    bool quoted(std::string &out)
    {
        const char quote = m_text[m_pos++];
        while (!atEnd()) {
            const char c = m_text[m_pos++];
            if (c == quote)
                return true;
            if (c == '\\') {
                if (atEnd())
                    break;
                out.push_back(m_text[m_pos++]);
                continue;
            }
            if (c == '\n' || c == '\r' || c == '\f') {
                m_error = QStringLiteral("line break inside a quoted value");
                return false;
            }
            out.push_back(c);
        }
        m_error = QStringLiteral("unterminated quoted value");
        return false;
    }

    std::string m_text;
    size_t m_pos = 0;
    QString m_error;
};

// Matches right to left. A descendant combinator may have to try every ancestor, so results
// are remembered: each (compound, element) pair is decided once, and an ancestor walk that
// failed marks every element it passed, so that later walks stop there. A deep tree and a long
// selector stay linear instead of exploding.
class CssSelector::Matcher
{
public:
    explicit Matcher(const CssSelector &selector) : m_selector(selector) {}

    bool matches(const GumboNode *node)
    {
        // The last compound must match the element itself; select has already rejected an empty
        // selector, so this index is valid.
        return matchesFrom(m_selector.m_compounds.size() - 1, node);
    }

private:
    struct Key
    {
        size_t index;
        const GumboNode *node;
        bool operator==(const Key &other) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key &key) const
        {
            return std::hash<const void *>()(key.node) ^ (key.index * 0x9E3779B97F4A7C15ULL);
        }
    };

    // Type, then every class within the one class attribute, then each attribute test; a test
    // without a value passes whenever the attribute exists, even if empty.
    static bool matchesCompound(const Compound &compound, const GumboNode *node)
    {
        const GumboElement &element = node->v.element;
        if (!compound.type.empty() && !equalsIgnoringAsciiCase(compound.type, tagNameOf(element)))
            return false;
        if (!compound.classes.empty()) {
            const char *classList = attributeValue(element, "class");
            if (!classList)
                return false;
            for (const std::string &cls : compound.classes) {
                if (!hasClass(classList, cls))
                    return false;
            }
        }
        for (const AttributeTest &test : compound.attributes) {
            const char *value = attributeValue(element, test.name);
            if (!value || (test.value && *test.value != value))
                return false;
        }
        return true;
    }

    bool matchesFrom(size_t index, const GumboNode *node)
    {
        if (!matchesCompound(m_selector.m_compounds[index], node))
            return false;
        // Index 0 needs no ancestor, so it returns before the memo, which therefore only holds
        // indices that looked upward.
        if (index == 0)
            return true;
        const Key key{index, node};
        if (const auto known = m_decided.find(key); known != m_decided.end())
            return known->second;

        bool found = false;
        const GumboNode *up = node->parent;
        if (m_selector.m_combinators[index - 1] == Combinator::Child) {
            // The parent must be an element; the document node is not one, so a child link at the
            // top of the tree fails.
            found = isElement(up) && matchesFrom(index - 1, up);
        } else {
            // Ancestors are tried upward until one matches compounds 0..index-1. On failure each
            // one passed is marked, and a later walk for the same index stops at the first mark.
            // For "ul a" with many sibling a elements under a deep div chain and no ul, the first
            // a climbs and marks the whole chain, and every later a stops at its parent.
            std::vector<const GumboNode *> passed;
            for (; isElement(up); up = up->parent) {
                if (m_noneAbove.contains({index - 1, up}))
                    break;
                passed.push_back(up);
                if (matchesFrom(index - 1, up)) {
                    found = true;
                    break;
                }
            }
            if (!found) {
                for (const GumboNode *element : passed)
                    m_noneAbove.insert({index - 1, element});
            }
        }
        // False results are stored too, so a failed pair is not re-examined when other elements
        // reach it.
        m_decided.emplace(key, found);
        return found;
    }

    const CssSelector &m_selector;
    std::unordered_map<Key, bool, KeyHash> m_decided;
    // (i, e): neither e nor any ancestor of e matches compounds 0..i.
    std::unordered_set<Key, KeyHash> m_noneAbove;
};

std::optional<CssSelector> CssSelector::parse(const QString &text, QString *error)
{
    return Parser(text.toStdString()).run(error);
}

// Children are pushed in reverse so the first child pops first, giving document order. Only
// document and element nodes give children: a template node can match but its contents are never
// visited, and text nodes are popped and dropped.
std::vector<const GumboNode *> CssSelector::select(const GumboNode *root, bool firstOnly) const
{
    std::vector<const GumboNode *> found;
    if (!root || m_compounds.empty())
        return found;
    Matcher matcher(*this);
    // Iterative walk: hostile pages nest deeply enough to exhaust the stack.
    std::vector<const GumboNode *> stack{root};
    while (!stack.empty()) {
        const GumboNode *node = stack.back();
        stack.pop_back();
        const GumboVector *children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else if (node->type == GUMBO_NODE_ELEMENT) {
            children = &node->v.element.children;
        }
        if (isElement(node) && matcher.matches(node)) {
            found.push_back(node);
            if (firstOnly)
                break;
        }
        if (children) {
            for (unsigned i = children->length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode *>(children->data[i - 1]));
        }
    }
    return found;
}
