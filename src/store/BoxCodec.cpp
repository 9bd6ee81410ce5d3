#include "store/BoxCodec.h"

#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#include <zlib.h>

#include "store/StoreError.h"

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUILLET_SIMD_X86 1
#include <immintrin.h>
#else
#define QUILLET_SIMD_X86 0
#endif

namespace {

// The fuzzing build accepts every checksum, so the fuzzer gets past it to the reader.
bool crcDiffers(quint32 stored, quint32 computed)
{
#ifdef QUILLET_FUZZING
    Q_UNUSED(stored);
    Q_UNUSED(computed);
    return false;
#else
    return stored != computed;
#endif
}

using Type = BoxValue::Type;

// Nesting deeper than this inside one frame is refused rather than risking the stack.
constexpr int maxDepth = 512;

void putU32(std::string &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putF64(std::string &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

void putCount(std::string &out, size_t n)
{
    if (n > std::numeric_limits<quint32>::max())
        throw StoreError(QStringLiteral("Cannot store a value with more than 4294967295 elements."));
    putU32(out, quint32(n));
}

void putText(std::string &out, const std::string &s)
{
    putCount(out, s.size());
    out.append(s);
}

void putValue(std::string &out, const BoxValue &v, int depth)
{
    if (depth > maxDepth)
        throw StoreError(QStringLiteral("Cannot store a value nested more than %1 levels deep.").arg(maxDepth));
    out.push_back(char(v.type()));
    switch (v.type()) {
    case Type::Null:
        break;
    case Type::Int:
        putF64(out, double(v.toInt()));
        break;
    case Type::Real:
    case Type::Date:
        putF64(out, v.toReal());
        break;
    case Type::DateUtc:
        putF64(out, v.toReal());
        out.push_back(v.isUtc() ? 1 : 0);
        break;
    case Type::Bool:
        out.push_back(v.toBool() ? 1 : 0);
        break;
    case Type::Text:
        putText(out, v.text());
        break;
    case Type::BigInt:
        if (v.text().size() > 255)
            throw StoreError(QStringLiteral("Cannot store a big integer of more than 255 digits."));
        out.push_back(char(quint8(v.text().size())));
        out.append(v.text());
        break;
    case Type::Bytes:
    case Type::BoolList:
        putCount(out, v.bytes().size());
        for (quint8 b : v.bytes())
            out.push_back(char(v.type() == Type::BoolList ? (b ? 1 : 0) : b));
        break;
    case Type::IntList:
        putCount(out, v.intList().size());
        for (qint64 i : v.intList())
            putF64(out, double(i));
        break;
    case Type::RealList:
        putCount(out, v.realList().size());
        for (double d : v.realList())
            putF64(out, d);
        break;
    case Type::TextList:
        putCount(out, v.textList().size());
        for (const auto &s : v.textList())
            putText(out, s);
        break;
    case Type::List:
        putCount(out, v.list().size());
        for (const auto &e : v.list())
            putValue(out, e, depth + 1);
        break;
    case Type::Map:
        putCount(out, v.map().size());
        for (const auto &[k, e] : v.map()) {
            putValue(out, k, depth + 1);
            putValue(out, e, depth + 1);
        }
        break;
    }
}

// Truncates toward zero; values outside the 64-bit range saturate, NaN reads as 0.
qint64 truncateToInt(double d)
{
    if (std::isnan(d))
        return 0;
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

// Checks the character starting at s[i]; returns its length in bytes, 0 when it is invalid.
size_t utf8CharAt(const unsigned char *s, size_t n, size_t i)
{
    const unsigned char c = s[i];
    if (c < 0x80)
        return 1;
    size_t len;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (n - i < len)
        return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

#if QUILLET_SIMD_X86
// CRC-32 of len bytes (at least 64, a multiple of 16) by folding with carry-less multiplication,
// after Intel's "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ"; crc is the
// running value before the final inversion.
__attribute__((target("pclmul,sse4.1"))) inline __m128i foldStep(__m128i x, __m128i k, __m128i next)
{
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), next), _mm_clmulepi64_si128(x, k, 0x00));
}

alignas(16) const quint64 k3k4[] = {0x01751997d0, 0x00ccaa009e};

// 128 bits to 64, then Barrett reduction to 32.
__attribute__((target("pclmul,sse4.1"))) inline quint32 reduce128(__m128i x1)
{
    alignas(16) static const quint64 k5k0[] = {0x0163cd6124, 0x0000000000};
    alignas(16) static const quint64 poly[] = {0x01db710641, 0x01f7011641};
    const __m128i mask = _mm_setr_epi32(~0, 0, ~0, 0);
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i *>(k3k4));
    __m128i x2 = _mm_clmulepi64_si128(x1, k, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    k = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(k5k0));
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x00), x2);
    k = _mm_load_si128(reinterpret_cast<const __m128i *>(poly));
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, mask), k, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, mask), k, 0x00);
    return quint32(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

// visit sees each 64-byte block the main loop folds, so that other work on the same bytes can
// ride along while they are in registers.
template <typename Visit>
__attribute__((target("pclmul,sse4.1"))) quint32 foldCrc(const unsigned char *buf, size_t len, quint32 crc, Visit &&visit)
{
    alignas(16) static const quint64 k1k2[] = {0x0154442bd4, 0x01c6e41596};
    const auto load = [](const unsigned char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); };
    __m128i x1 = _mm_xor_si128(load(buf), _mm_cvtsi32_si128(int(crc)));
    __m128i x2 = load(buf + 16);
    __m128i x3 = load(buf + 32);
    __m128i x4 = load(buf + 48);
    visit(buf);
    buf += 64;
    len -= 64;
    __m128i k = _mm_load_si128(reinterpret_cast<const __m128i *>(k1k2));
    while (len >= 64) {
        x1 = foldStep(x1, k, load(buf));
        x2 = foldStep(x2, k, load(buf + 16));
        x3 = foldStep(x3, k, load(buf + 32));
        x4 = foldStep(x4, k, load(buf + 48));
        visit(buf);
        buf += 64;
        len -= 64;
    }
    k = _mm_load_si128(reinterpret_cast<const __m128i *>(k3k4));
    x1 = foldStep(x1, k, x2);
    x1 = foldStep(x1, k, x3);
    x1 = foldStep(x1, k, x4);
    while (len >= 16) {
        x1 = foldStep(x1, k, load(buf));
        buf += 16;
        len -= 16;
    }
    return reduce128(x1);
}

bool canFoldCrc()
{
    static const bool yes = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return yes;
}
#endif

#if QUILLET_SIMD_X86
// Checks 32 bytes at a time while they hold only ASCII and two-byte characters (English and
// Persian text), without a branch on what they hold; anything else needs the character by
// character check. pending: the previous block ended with a two-byte lead.
struct TwoByteBlocks
{
    quint32 pending = 0;

    // Whether the 32 bytes a, b are simple; pending is left as it was when they are not.
    bool step(__m128i a, __m128i b)
    {
        const quint32 high = quint32(_mm_movemask_epi8(a)) | (quint32(_mm_movemask_epi8(b)) << 16);
        const quint32 lead = leads(a) | (leads(b) << 16);
        const quint32 cont = conts(a) | (conts(b) << 16);
        if ((lead | cont) == high && ((lead << 1) | pending) == cont) {
            pending = lead >> 31;
            return true;
        }
        return false;
    }

private:
    // Signed comparisons: bytes from 0x80 are the negative ones.
    static quint32 leads(__m128i v)
    {
        return quint32(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(0xC1))), _mm_cmplt_epi8(v, _mm_set1_epi8(char(0xE0))))));
    }
    static quint32 conts(__m128i v) { return quint32(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0))))); }
};
#endif

bool validUtf8(const unsigned char *s, size_t n)
{
    size_t i = 0;
#if QUILLET_SIMD_X86
    TwoByteBlocks blocks;
    quint32 &pending = blocks.pending;
    while (n - i >= 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + 16));
        if (blocks.step(a, b)) {
            i += 32;
            continue;
        }
        size_t j = pending ? i - 1 : i;
        while (j < i + 32) {
            const size_t len = utf8CharAt(s, n, j);
            if (len == 0)
                return false;
            j += len;
        }
        i = j;
        pending = 0;
    }
    if (pending)
        --i;
#endif
    while (i < n) {
        // Most text is ASCII: skip it eight bytes at a time.
        if (n - i >= 8) {
            quint64 word;
            std::memcpy(&word, s + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const size_t len = utf8CharAt(s, n, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

#if QUILLET_SIMD_X86
bool canFoldCrcWide()
{
    static const bool yes = canFoldCrc() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
        && __builtin_cpu_supports("vpclmulqdq");
    return yes;
}

#define QUILLET_WIDE __attribute__((target("avx512f,avx512bw,vpclmulqdq,pclmul,sse4.1")))

QUILLET_WIDE inline __m512i foldStepWide(__m512i x, __m512i k, __m512i next)
{
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(x, k, 0x11), _mm512_clmulepi64_epi128(x, k, 0x00), next,
                                     0x96);
}

// TwoByteBlocks for 64 bytes in one register.
QUILLET_WIDE inline bool twoByteStepWide(__m512i v, quint64 &pending)
{
    const quint64 high = _mm512_movepi8_mask(v);
    const quint64 lead = _mm512_mask_cmplt_epi8_mask(_mm512_cmpgt_epi8_mask(v, _mm512_set1_epi8(char(0xC1))), v,
                                                     _mm512_set1_epi8(char(0xE0)));
    const quint64 cont = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(char(0xC0)));
    if ((lead | cont) == high && ((lead << 1) | pending) == cont) {
        pending = lead >> 63;
        return true;
    }
    return false;
}

// foldCrc four registers of 512 bits wide: 256 bytes a round (len a multiple of 256). With Check,
// every register also passes the two-byte UTF-8 check while it is loaded.
template <bool Check>
QUILLET_WIDE quint32 foldCrcWide(const unsigned char *buf, size_t len, quint32 crc, bool &simple, quint64 &pending)
{
    // Set lane by lane: GCC 12 warns inside its own broadcast intrinsic.
    const __m512i k2048 = _mm512_set_epi64(0x01322d1430, 0x011542778a, 0x01322d1430, 0x011542778a, 0x01322d1430,
                                           0x011542778a, 0x01322d1430, 0x011542778a);
    const __m512i k512 = _mm512_set_epi64(0x01c6e41596, 0x0154442bd4, 0x01c6e41596, 0x0154442bd4, 0x01c6e41596,
                                          0x0154442bd4, 0x01c6e41596, 0x0154442bd4);
    __m512i v0 = _mm512_loadu_si512(buf);
    __m512i v1 = _mm512_loadu_si512(buf + 64);
    __m512i v2 = _mm512_loadu_si512(buf + 128);
    __m512i v3 = _mm512_loadu_si512(buf + 192);
    if constexpr (Check) {
        simple &= twoByteStepWide(v0, pending);
        simple &= twoByteStepWide(v1, pending);
        simple &= twoByteStepWide(v2, pending);
        simple &= twoByteStepWide(v3, pending);
    }
    __m512i x0 = _mm512_xor_si512(v0, _mm512_zextsi128_si512(_mm_cvtsi32_si128(int(crc))));
    __m512i x1 = v1;
    __m512i x2 = v2;
    __m512i x3 = v3;
    buf += 256;
    len -= 256;
    while (len >= 256) {
        v0 = _mm512_loadu_si512(buf);
        v1 = _mm512_loadu_si512(buf + 64);
        v2 = _mm512_loadu_si512(buf + 128);
        v3 = _mm512_loadu_si512(buf + 192);
        x0 = foldStepWide(x0, k2048, v0);
        x1 = foldStepWide(x1, k2048, v1);
        x2 = foldStepWide(x2, k2048, v2);
        x3 = foldStepWide(x3, k2048, v3);
        if constexpr (Check) {
            simple &= twoByteStepWide(v0, pending);
            simple &= twoByteStepWide(v1, pending);
            simple &= twoByteStepWide(v2, pending);
            simple &= twoByteStepWide(v3, pending);
        }
        buf += 256;
        len -= 256;
    }
    x1 = foldStepWide(x0, k512, x1);
    x2 = foldStepWide(x1, k512, x2);
    x3 = foldStepWide(x2, k512, x3);
    const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i *>(k3k4));
    // Through memory: GCC 12 warns inside its own lane-extract intrinsic.
    alignas(64) __m128i lanes[4];
    _mm512_store_si512(lanes, x3);
    __m128i x = lanes[0];
    x = foldStep(x, k, lanes[1]);
    x = foldStep(x, k, lanes[2]);
    x = foldStep(x, k, lanes[3]);
    return reduce128(x);
}
#undef QUILLET_WIDE
#endif

// Folds as many of the n bytes into crc (zlib's running value, updated) as the widest folding
// the processor has can take, and returns how many; the rest is for zlib. With Check, the same
// pass runs the two-byte UTF-8 check (simple, pending as in TwoByteBlocks) on what it folds.
template <bool Check>
size_t foldBlocks(const unsigned char *s, size_t n, quint32 &crc, bool &simple, quint64 &pending)
{
    size_t done = 0;
#if QUILLET_SIMD_X86
    if (n >= 256 && canFoldCrcWide()) {
        done = n & ~size_t(255);
        crc = ~foldCrcWide<Check>(s, done, ~crc, simple, pending);
    }
    if (n - done >= 64 && canFoldCrc()) {
        // The check rides on the 64-byte blocks of the main loop only.
        const size_t part = (n - done) & ~size_t(Check ? 63 : 15);
        TwoByteBlocks blocks;
        blocks.pending = quint32(pending);
        crc = ~foldCrc(s + done, part, ~crc, [&](const unsigned char *block) {
            if constexpr (Check) {
                const auto load = [](const unsigned char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); };
                simple &= blocks.step(load(block), load(block + 16));
                simple &= blocks.step(load(block + 32), load(block + 48));
            }
        });
        pending = blocks.pending;
        done += part;
    }
#else
    Q_UNUSED(s);
    Q_UNUSED(n);
    Q_UNUSED(crc);
    Q_UNUSED(simple);
    Q_UNUSED(pending);
#endif
    return done;
}

// Folds a text's n bytes into crc (zlib's running value, returned updated) and checks its UTF-8
// in the same pass, while each block is in registers.
quint32 textCrc(const unsigned char *s, size_t n, quint32 crc, bool &valid)
{
    bool simple = true;
    quint64 pending = 0;
    const size_t done = foldBlocks<true>(s, n, crc, simple, pending);
    // A text with other characters is checked again in full; its bytes are still in cache.
    const size_t from = simple ? done - size_t(pending) : 0;
    valid = validUtf8(s + from, n - from);
    return quint32(::crc32_z(crc, s + done, n - done));
}

[[noreturn]] void overrunFrame()
{
    throw StoreError(QStringLiteral("Cannot read, a value runs past the end of its frame."));
}

[[noreturn]] void invalidText()
{
    throw StoreError(QStringLiteral("Cannot read, text is not valid UTF-8."));
}

// Reads typed values straight from the file buffer, bounded by the frame's CRC.
class FrameReader
{
public:
    // Containers may reserve, in all, what a value of one byte per element could need: nested
    // counts all claim the same bytes, and a damaged count must not reserve gigabytes.
    FrameReader(const char *p, const char *end)
        : m_p(p), m_end(end), m_reserveBudget(size_t(end - p) * sizeof(BoxValue))
    {}

    bool atEnd() const { return m_p >= m_end; }

    quint8 u8()
    {
        need(1);
        return quint8(*m_p++);
    }
    quint32 u32()
    {
        need(4);
        const quint32 v = qFromLittleEndian<quint32>(m_p);
        m_p += 4;
        return v;
    }
    double f64()
    {
        need(8);
        const quint64 bits = qFromLittleEndian<quint64>(m_p);
        m_p += 8;
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    std::string text(size_t n)
    {
        need(n);
        if (!validUtf8(reinterpret_cast<const unsigned char *>(m_p), n))
            invalidText();
        std::string s(m_p, n);
        m_p += n;
        return s;
    }
    // An element count, checked against the bytes left so that a bad count cannot reserve much.
    quint32 count(size_t minElementBytes)
    {
        const quint32 n = u32();
        if (minElementBytes > 0 && size_t(n) > remaining() / minElementBytes)
            overrun();
        return n;
    }

    BoxValue value(int depth)
    {
        if (depth > maxDepth)
            throw StoreError(QStringLiteral("Cannot read, values are nested too deeply."));
        const quint8 typeId = u8();
        switch (typeId) {
        case 0:
            return BoxValue();
        case 1:
            return BoxValue::fromInt(truncateToInt(f64()));
        case 2:
            return BoxValue::fromReal(f64());
        case 3:
            return BoxValue::fromBool(u8() != 0);
        case 4:
            return BoxValue::fromText(text(u32()));
        case 5:
        case 8: {
            const quint32 n = count(1);
            std::vector<quint8> bytes(reinterpret_cast<const quint8 *>(m_p), reinterpret_cast<const quint8 *>(m_p) + n);
            m_p += n;
            if (typeId == 5)
                return BoxValue::fromBytes(std::move(bytes));
            for (auto &b : bytes)
                b = b ? 1 : 0;
            return BoxValue::fromBoolList(std::move(bytes));
        }
        case 6: {
            const quint32 n = count(8);
            std::vector<qint64> list(n);
            for (auto &i : list)
                i = truncateToInt(f64());
            return BoxValue::fromIntList(std::move(list));
        }
        case 7: {
            const quint32 n = count(8);
            std::vector<double> list(n);
            for (auto &d : list)
                d = f64();
            return BoxValue::fromRealList(std::move(list));
        }
        case 9: {
            const quint32 n = count(4);
            std::vector<std::string> list;
            reserve(list, n);
            for (quint32 i = 0; i < n; ++i)
                list.push_back(text(u32()));
            return BoxValue::fromTextList(std::move(list));
        }
        case 10: {
            const quint32 n = count(1);
            BoxValue::List list;
            reserve(list, n);
            for (quint32 i = 0; i < n; ++i)
                list.push_back(value(depth + 1));
            return BoxValue::fromList(std::move(list));
        }
        case 11: {
            const quint32 n = count(2);
            BoxValue::Map map;
            reserve(map, n);
            for (quint32 i = 0; i < n; ++i) {
                BoxValue k = value(depth + 1);
                map.emplace_back(std::move(k), value(depth + 1));
            }
            return BoxValue::fromMap(std::move(map));
        }
        case 16:
            return BoxValue::fromDate(f64());
        case 17: {
            const quint8 n = u8();
            need(n);
            std::string digits(m_p, n);
            m_p += n;
            return BoxValue::fromBigInt(std::move(digits));
        }
        case 18: {
            const double ms = f64();
            return BoxValue::fromDateUtc(ms, u8() == 1);
        }
        default:
            throw StoreError(QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                                 .arg(typeId));
        }
    }

private:
    template <typename Vector>
    void reserve(Vector &v, size_t n)
    {
        const size_t bytes = n * sizeof(typename Vector::value_type);
        if (bytes > m_reserveBudget)
            return; // grows as elements actually arrive
        m_reserveBudget -= bytes;
        v.reserve(n);
    }

    size_t remaining() const { return size_t(m_end - m_p); }
    void need(size_t n)
    {
        if (remaining() < n)
            overrun();
    }
    [[noreturn]] static void overrun() { overrunFrame(); }

    const char *m_p;
    const char *m_end;
    size_t m_reserveBudget;
};

BoxKey readKey(FrameReader &reader)
{
    const quint8 keyType = reader.u8();
    if (keyType == 0)
        return BoxKey(reader.u32());
    if (keyType == 1) {
        const quint8 n = reader.u8();
        return BoxKey(reader.text(n));
    }
    throw StoreError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

// Where the bytes of the frame's value start when it holds one text that fills the rest of
// it; 0 for any other frame. Only looks: the frame's CRC is not checked yet.
size_t singleTextAt(const char *frame, quint32 length)
{
    const size_t end = size_t(length) - 4;
    size_t at = 4;
    if (end < at + 1)
        return 0;
    const quint8 keyType = quint8(frame[at++]);
    if (keyType == 0) {
        at += 4;
    } else if (keyType == 1) {
        if (end < at + 1)
            return 0;
        at += 1 + quint8(frame[at]);
    } else {
        return 0;
    }
    if (end < at + 5 || quint8(frame[at]) != quint8(BoxValue::Type::Text))
        return 0;
    if (qFromLittleEndian<quint32>(frame + at + 1) != end - (at + 5))
        return 0;
    return at + 5;
}

} // namespace

quint32 BoxCodec::crc32(const char *data, size_t size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    quint32 crc = 0;
    bool simple = true;
    quint64 pending = 0;
    const size_t done = foldBlocks<false>(bytes, size, crc, simple, pending);
    return quint32(::crc32_z(crc, bytes + done, size - done));
}

bool BoxCodec::isValidUtf8(const char *data, size_t size)
{
    return validUtf8(reinterpret_cast<const unsigned char *>(data), size);
}

void BoxCodec::checkKey(const BoxKey &key)
{
    if (!key.isInteger() && key.text().size() > maxTextKeyBytes)
        throw StoreError(QStringLiteral("Box keys must not be longer than 255 bytes of UTF-8."));
}

quint32 BoxCodec::appendFrame(std::string &out, const BoxKey &key, const BoxValue *value)
{
    checkKey(key);
    const size_t start = out.size();
    out.append(4, '\0');
    if (key.isInteger()) {
        out.push_back(0);
        putU32(out, key.integer());
    } else {
        out.push_back(1);
        out.push_back(char(quint8(key.text().size())));
        out.append(key.text());
    }
    if (value)
        putValue(out, *value, 0);
    const size_t length = out.size() - start + 4;
    if (length > std::numeric_limits<quint32>::max()) {
        out.resize(start);
        throw StoreError(QStringLiteral("Cannot store a value of 4 GiB or more."));
    }
    qToLittleEndian(quint32(length), out.data() + start);
    putU32(out, crc32(out.data() + start, length - 4));
    return quint32(length);
}

BoxContents BoxCodec::read(const char *data, size_t size)
{
    BoxContents contents;
    size_t pos = 0;
    while (pos < size) {
        const size_t left = size - pos;
        const char *frame = data + pos;
        if (left < 4) {
            contents.damaged = true;
            break;
        }
        const quint32 length = qFromLittleEndian<quint32>(frame);
        if (length < 8 || size_t(length) > left) {
            contents.damaged = true;
            break;
        }
        // The stored CRC is read after the frame's bytes: read first, its far page would be a
        // cache miss of its own for every long frame.
        const auto storedCrc = [&] { return qFromLittleEndian<quint32>(frame + length - 4); };
        if (const size_t at = singleTextAt(frame, length)) {
            // The common frame of one text value: its bytes are read once for the CRC, the
            // UTF-8 check and the copy together.
            const size_t n = length - 4 - at;
            // Copied first, then checked in the copy while it is in cache: a copy into a
            // zero-filled string would write every byte twice.
            std::string text(frame + at, n);
            bool valid = false;
            const quint32 crc = textCrc(reinterpret_cast<const unsigned char *>(text.data()), n,
                                        quint32(::crc32_z(0, reinterpret_cast<const Bytef *>(frame), at)), valid);
            if (crcDiffers(storedCrc(), crc)) {
                contents.damaged = true;
                break;
            }
            FrameReader reader(frame + 4, frame + at - 5);
            BoxKey key = readKey(reader);
            if (!valid)
                invalidText();
            auto [it, inserted] = contents.index.try_emplace(std::move(key));
            it->second = BoxEntry{BoxValue::fromText(std::move(text)), pos, length};
            ++contents.valueFrames;
            pos += length;
            continue;
        }
        const quint32 crc = crc32(frame, length - 4);
        if (crcDiffers(storedCrc(), crc)) {
            contents.damaged = true;
            break;
        }
        FrameReader reader(frame + 4, frame + length - 4);
        BoxKey key = readKey(reader);
        if (reader.atEnd()) {
            // A deletion frame; the frame it removes turns dead, the deletion itself never counts.
            contents.index.erase(key);
        } else {
            BoxValue value = reader.value(0);
            auto [it, inserted] = contents.index.try_emplace(std::move(key));
            it->second = BoxEntry{std::move(value), pos, length};
            ++contents.valueFrames;
        }
        pos += length;
    }
    contents.validEnd = pos;
    return contents;
}
