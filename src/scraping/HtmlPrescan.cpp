#include "scraping/HtmlPrescan.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Names = std::initializer_list<std::string_view>;

bool among(std::string_view name, Names names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isVoid(std::string_view name)
{
    return among(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input",
                        "keygen", "link", "meta", "param", "source", "track", "wbr", "image"});
}

// Elements whose end tag the parser may answer by rebuilding them (the adoption agency): an end
// tag that reaches one of them below the top closes nothing here.
bool isFormatting(std::string_view name)
{
    return among(name, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}

// Where the parser stops looking for the element an end tag closes.
bool isScopeBoundary(std::string_view name)
{
    return among(name, {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"});
}

bool isHeading(std::string_view name)
{
    return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

// The parser's "special" elements: an end tag of any other element closes nothing past them.
bool isSpecial(std::string_view name)
{
    return isHeading(name)
        || among(name, {"address", "applet", "area", "article", "aside", "base", "basefont", "bgsound", "blockquote",
                        "body", "br", "button", "caption", "center", "col", "colgroup", "dd", "details", "dir", "div",
                        "dl", "dt", "embed", "fieldset", "figcaption", "figure", "footer", "form", "frame", "frameset",
                        "head", "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li", "link",
                        "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript",
                        "object", "ol", "p", "param", "plaintext", "pre", "script", "section", "select", "source",
                        "style", "summary", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead",
                        "title", "tr", "track", "ul", "wbr", "xmp"});
}

// End tags that close their element with everything above it, when it is in scope.
bool closesInScope(std::string_view name)
{
    return among(name, {"address", "article", "aside", "blockquote", "button", "center", "details", "dialog", "dir",
                        "div", "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "listing",
                        "main", "menu", "nav", "ol", "pre", "section", "summary", "ul", "p", "li", "dd", "dt",
                        "applet", "marquee", "object", "select", "head"})
        || isHeading(name);
}

bool isTablePart(std::string_view name)
{
    return among(name, {"table", "tbody", "thead", "tfoot", "tr", "td", "th", "caption", "colgroup"});
}

// Start tags that close a paragraph open right above them.
bool closesParagraph(std::string_view name)
{
    return isHeading(name)
        || among(name, {"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div",
                        "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup", "main", "menu", "nav",
                        "ol", "p", "section", "summary", "ul", "pre", "listing", "form", "hr", "xmp", "li", "dd",
                        "dt"});
}

// Start tags that take the parser out of SVG and MathML content.
bool breaksOut(std::string_view name)
{
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
        return true;
    return among(name, {"b", "big", "blockquote", "body", "br", "center", "code", "dd", "div", "dl", "dt", "em", "embed",
                        "head", "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol", "p", "pre", "ruby",
                        "s", "small", "span", "strong", "strike", "sub", "sup", "table", "tt", "u", "ul", "var"});
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(const char *p, const char *end, std::string_view text)
{
    if (end - p < qsizetype(text.size()))
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (lower(p[i]) != text[i])
            return false;
    }
    return true;
}

struct Tag
{
    std::string name;
    bool end = false;
    bool selfClosing = false;
    bool fontBreaksOut = false;  // a font tag with color, face or size
    bool htmlEncoding = false;   // encoding="text/html" or "application/xhtml+xml"
};

// Reads the tag whose name starts at p (after "<" or "</"), by the tokenizer's states; returns
// where it ends, or nullptr when the input ends inside it (the tokenizer then drops the tag).
const char *readTag(const char *p, const char *end, Tag &tag)
{
    while (p < end && !isSpace(*p) && *p != '/' && *p != '>')
        tag.name += lower(*p++);
    std::string attribute;
    for (;;) {
        while (p < end && isSpace(*p))
            ++p;
        if (p == end)
            return nullptr;
        if (*p == '>')
            return p + 1;
        if (*p == '/') {
            ++p;
            if (p < end && *p == '>') {
                tag.selfClosing = true;
                return p + 1;
            }
            continue;
        }
        // An attribute name: a leading "=" belongs to it.
        attribute.clear();
        attribute += lower(*p++);
        while (p < end && !isSpace(*p) && *p != '/' && *p != '>' && *p != '=')
            attribute += lower(*p++);
        while (p < end && isSpace(*p))
            ++p;
        if (tag.name == "font" && (attribute == "color" || attribute == "face" || attribute == "size"))
            tag.fontBreaksOut = true;
        if (p == end || *p != '=')
            continue;
        ++p;
        while (p < end && isSpace(*p))
            ++p;
        if (p == end)
            return nullptr;
        const char *valueStart = p;
        const char *valueEnd;
        if (*p == '"' || *p == '\'') {
            const char quote = *p++;
            valueStart = p;
            p = static_cast<const char *>(std::memchr(p, quote, size_t(end - p)));
            if (!p)
                return nullptr;
            valueEnd = p++;
        } else if (*p == '>') {
            return p + 1;
        } else {
            while (p < end && !isSpace(*p) && *p != '>')
                ++p;
            valueEnd = p;
        }
        if (attribute == "encoding") {
            std::string value;
            for (const char *v = valueStart; v < valueEnd; ++v)
                value += lower(*v);
            tag.htmlEncoding = value == "text/html" || value == "application/xhtml+xml";
        }
    }
}

// Where the markup comment starting at p ("<!--") ends, by the tokenizer's rules, including the
// abrupt "<!-->" and "<!--->" (searching from the opening dashes finds those too).
const char *commentEnd(const char *p, const char *end)
{
    const std::string_view rest(p + 2, size_t(end - p - 2));
    const auto close = rest.find("-->");
    const auto bang = rest.find("--!>");
    const auto first = std::min(close, bang);
    if (first == std::string_view::npos)
        return end;
    return p + 2 + first + (first == close ? 3 : 4);
}

// After a script's start tag: where its text ends (at "</script" and a space, "/" or ">").
const char *rawTextEnd(const char *p, const char *end, std::string_view name)
{
    while (p < end) {
        p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            return end;
        if (p + 2 + qsizetype(name.size()) <= end && p[1] == '/' && startsWithNoCase(p + 2, end, name)) {
            const char *after = p + 2 + name.size();
            if (after == end || isSpace(*after) || *after == '/' || *after == '>')
                return p;
        }
        ++p;
    }
    return end;
}

struct Open
{
    std::string name;
    bool foreign = false;     // SVG or MathML
    bool integration = false; // where HTML rules apply again inside foreign content
};

class Scanner
{
public:
    explicit Scanner(const HtmlPrescan::Limits &limits) : m_limits(limits) {}

    HtmlPrescan::Shape run(const char *p, const char *end)
    {
        while (p < end && m_shape.withinLimits) {
            p = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
            if (!p)
                break;
            const char *next = p + 1;
            if (next == end)
                break;
            if (isLetter(*next)) {
                Tag tag;
                p = readTag(next, end, tag);
                if (!p)
                    break;
                p = start(tag, p, end);
            } else if (*next == '/' && next + 1 < end && isLetter(next[1])) {
                Tag tag;
                tag.end = true;
                p = readTag(next + 1, end, tag);
                if (!p)
                    break;
                closeBy(tag.name);
            } else if (*next == '!' && startsWithNoCase(next + 1, end, "--")) {
                p = commentEnd(p, end);
            } else if (*next == '!' || *next == '?' || *next == '/') {
                // Doctype and bogus comments run to the next ">".
                const void *gt = std::memchr(next, '>', size_t(end - next));
                p = gt ? static_cast<const char *>(gt) + 1 : end;
            } else {
                p = next;
            }
        }
        return m_shape;
    }

private:
    bool inForeign() const { return !m_stack.empty() && m_stack.back().foreign && !m_stack.back().integration; }

    bool selectOpen() const
    {
        return std::any_of(m_stack.begin(), m_stack.end(), [](const Open &o) { return !o.foreign && o.name == "select"; });
    }

    void push(Open open)
    {
        m_stack.push_back(std::move(open));
        m_shape.deepest = std::max(m_shape.deepest, int(m_stack.size()));
        if (int(m_stack.size()) > m_limits.maxDepth)
            m_shape.withinLimits = false;
    }

    void popIfTop(Names names)
    {
        if (!m_stack.empty() && !m_stack.back().foreign && among(m_stack.back().name, names))
            m_stack.pop_back();
    }

    // Returns where scanning goes on.
    const char *start(const Tag &tag, const char *p, const char *end)
    {
        if (++m_shape.startTags > m_limits.maxStartTags) {
            m_shape.withinLimits = false;
            return end;
        }
        if (inForeign() && (breaksOut(tag.name) || (tag.name == "font" && tag.fontBreaksOut))) {
            while (!m_stack.empty() && m_stack.back().foreign && !m_stack.back().integration)
                m_stack.pop_back();
        }
        const bool parentForeign = inForeign();
        if (parentForeign || tag.name == "svg" || tag.name == "math") {
            const std::string &parent = parentForeign ? m_stack.back().name : tag.name;
            const bool inSvg = parent == "svg" || std::any_of(m_stack.rbegin(), m_stack.rend(), [](const Open &o) {
                return o.name == "svg" || o.name == "math" ? o.name == "svg" : false;
            });
            const bool integration = tag.name == "svg" || tag.name == "math"
                ? false
                : inSvg ? (tag.name == "foreignobject" || tag.name == "desc" || tag.name == "title")
                        : (tag.name == "mi" || tag.name == "mo" || tag.name == "mn" || tag.name == "ms"
                           || tag.name == "mtext" || (tag.name == "annotation-xml" && tag.htmlEncoding));
            if (!tag.selfClosing)
                push({tag.name, true, integration});
            return p;
        }
        if (isVoid(tag.name))
            return p;
        // Elements the parser closes when a sibling of theirs starts.
        if (closesParagraph(tag.name))
            popIfTop({"p"});
        if (tag.name == "li" || tag.name == "button" || tag.name == "option")
            popIfTop({tag.name});
        else if (tag.name == "dd" || tag.name == "dt")
            popIfTop({"dd", "dt"});
        else if (tag.name == "td" || tag.name == "th")
            popIfTop({"td", "th"});
        else if (tag.name == "tr") {
            popIfTop({"td", "th"});
            popIfTop({"tr"});
        } else if (tag.name == "tbody" || tag.name == "thead" || tag.name == "tfoot") {
            popIfTop({"td", "th"});
            popIfTop({"tr"});
            popIfTop({"tbody", "thead", "tfoot"});
        }
        else if (tag.name == "optgroup") {
            popIfTop({"option"});
            popIfTop({"optgroup"});
        } else if (tag.name.size() == 2 && tag.name[0] == 'h' && tag.name[1] >= '1' && tag.name[1] <= '6')
            popIfTop({"h1", "h2", "h3", "h4", "h5", "h6"});
        push({tag.name, false, false});
        // Script text is text, whatever it holds; so is style text, except where a select
        // makes the parser ignore the style tag.
        if (tag.name == "script" || (tag.name == "style" && !selectOpen())) {
            const char *close = rawTextEnd(p, end, tag.name);
            return close;
        }
        return p;
    }

    void closeBy(const std::string &name)
    {
        // The parser never closes these: what follows still goes in where the stack stands.
        if (m_stack.empty() || name == "body" || name == "html")
            return;
        if (m_stack.back().name == name) {
            m_stack.pop_back();
            return;
        }
        // Below the top, a formatting element's end tag may rebuild elements, and a form's end
        // tag removes the form alone: both close nothing here.
        if (isFormatting(name) || name == "form")
            return;
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
            if (it->name == name && !it->foreign) {
                m_stack.erase(std::next(it).base(), m_stack.end());
                return;
            }
            if (it->foreign || it->integration || it->name == "html" || it->name == "template")
                return;
            if (isTablePart(name)) {
                // A table's parts close the cells and rows inside them, up to their own table.
                if (name != "table" && it->name == "table")
                    return;
            } else if (closesInScope(name)) {
                // Past a formatting element the parser may rebuild what it closes.
                if (isFormatting(it->name) || isScopeBoundary(it->name))
                    return;
            } else if (isSpecial(it->name) || isFormatting(it->name)) {
                return;
            }
        }
    }

    const HtmlPrescan::Limits &m_limits;
    HtmlPrescan::Shape m_shape;
    std::vector<Open> m_stack;
};

} // namespace

HtmlPrescan::Shape HtmlPrescan::measure(QByteArrayView html, const Limits &limits)
{
    return Scanner(limits).run(html.data(), html.data() + html.size());
}
