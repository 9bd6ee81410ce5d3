#include "store/BoxKey.h"

#include "common/JsonText.h"

BoxKey::BoxKey(const QString &text) : m_text(JsonText::toStd(text)) {}

QString BoxKey::toString() const
{
    return m_isInteger ? QString::number(m_integer) : JsonText::toQString(m_text);
}

namespace {

// Decodes the code point starting at i (i is at a lead byte of valid UTF-8).
char32_t codePointAt(const std::string &s, size_t i)
{
    const auto b = [&](size_t k) { return char32_t(static_cast<unsigned char>(s[k])); };
    const char32_t c = b(i);
    if (c < 0x80)
        return c;
    if (c < 0xE0)
        return ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
    if (c < 0xF0)
        return ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
    return ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
}

// The first UTF-16 code unit of a code point.
char32_t firstUnit(char32_t cp)
{
    return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10);
}

} // namespace

int BoxKey::compareUtf16(const std::string &a, const std::string &b)
{
    // UTF-8 byte order is code point order; it differs from UTF-16 order only where a code point
    // above U+FFFF meets one in U+E000..U+FFFF, so only the first differing code point matters.
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80)
        --i;
    const char32_t ca = codePointAt(a, i);
    const char32_t cb = codePointAt(b, i);
    const char32_t ua = firstUnit(ca);
    const char32_t ub = firstUnit(cb);
    if (ua != ub)
        return ua < ub ? -1 : 1;
    return ca < cb ? -1 : 1;
}

bool operator<(const BoxKey &a, const BoxKey &b)
{
    if (a.m_isInteger != b.m_isInteger)
        return a.m_isInteger;
    if (a.m_isInteger)
        return a.m_integer < b.m_integer;
    return BoxKey::compareUtf16(a.m_text, b.m_text) < 0;
}
