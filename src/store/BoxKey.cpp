#include "store/BoxKey.h"

#include <QtEndian>
#include <algorithm>
#include <bit>

#include "common/JsonText.h"

BoxKey::BoxKey(const QString &text) : m_text(JsonText::toStd(text)) {}

QString BoxKey::toString() const
{
    return m_isInteger ? QString::number(m_integer) : JsonText::toQString(m_text);
}

int BoxKey::compareUtf16(const std::string &a, const std::string &b)
{
    // UTF-8 byte order is code point order; it differs from UTF-16 order only where a code point
    // above U+FFFF (lead byte F0..F4, a surrogate pair in UTF-16) meets one in U+E000..U+FFFF
    // (lead byte EE or EF). Both texts agree up to the first differing byte, so it is a lead
    // byte in both or a continuation byte in both.
    const size_t n = std::min(a.size(), b.size());
    // The first differing byte, eight at a time: keys share long prefixes.
    size_t i = 0;
    while (n - i >= 8) {
        const quint64 x = qFromLittleEndian<quint64>(a.data() + i);
        const quint64 y = qFromLittleEndian<quint64>(b.data() + i);
        if (x != y) {
            i += size_t(std::countr_zero(x ^ y) / 8);
            break;
        }
        i += 8;
    }
    if (n - i < 8 || a[i] == b[i]) {
        while (i < n && a[i] == b[i])
            ++i;
    }
    if (i == n)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x >= 0xEE && y >= 0xEE && (x >= 0xF0) != (y >= 0xF0))
        return x >= 0xF0 ? -1 : 1;
    return x < y ? -1 : 1;
}

bool operator<(const BoxKey &a, const BoxKey &b)
{
    if (a.m_isInteger != b.m_isInteger)
        return a.m_isInteger;
    if (a.m_isInteger)
        return a.m_integer < b.m_integer;
    return BoxKey::compareUtf16(a.m_text, b.m_text) < 0;
}
