/*
 * Reads and writes the engine's number texts. parseDecimal trims blanks, checks the decimal
 * grammar itself and only then hands the unsigned part to from_chars. parseInteger accepts only a
 * sign and digits and checks the 64-bit range by hand. shortest rebuilds the shortest round-trip
 * scientific digits into plain or exponent layout, and fixed finds exact halves before rounding so
 * that they go away from zero.
 */
#include "metrics/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

std::string_view trimmed(std::string_view text)
{
    // The six blanks are space, tab, newline, carriage return, form feed and vertical tab.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the decimal grammar ourselves: from_chars would also take "inf", "nan" and hex forms.
bool isDecimalText(std::string_view t)
{
    // Digits are counted across the whole and fraction parts together: ".5" and "5." pass, while
    // "." and "+" fail.
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < t.size() && isDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    // An exponent needs at least one digit, so "1e" and "1e+" fail.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < t.size() && isDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    // Any trailing text, such as "12abc", fails here.
    return i == t.size();
}

// Adds one unit in the last place to a non-negative fixed text such as "12.99" -> "13.00".
void incrementLastDigit(std::string &digits)
{
    // Walks right to left, skipping the point and turning 9s into 0s while the carry goes on:
    // "9.99" becomes "10.00" through the final insert.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string toFixed(double magnitude, int decimals)
{
    // fixed calls this only with magnitudes below 1e21 and at most 21 decimals, so fewer than 50
    // characters are written into the buffer.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

} // namespace

std::optional<double> NumberText::parseDecimal(std::string_view text)
{
    text = trimmed(text);
    if (!isDecimalText(text))
        return std::nullopt;
    bool negative = false;
    // The sign is stripped before from_chars, which does not accept a leading '+', and is applied
    // afterwards.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Out of the double range (either way) is no number the engine can add up.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // "-0" gives negative zero.
    return negative ? -value : value;
}

// "", "+" and "-" read as nothing; "-0" reads as 0.
std::optional<qint64> NumberText::parseInteger(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    for (char c : text)
        if (!isDigit(c))
            return std::nullopt;
    // Parse the magnitude unsigned so that the most negative value still fits.
    quint64 magnitude = 0;
    // A magnitude above 2^64 - 1 reports out of range and reads as nothing.
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc())
        return std::nullopt;
    if (negative) {
        // Negative magnitudes may reach 2^63, and the unsigned negation wraps to the bit pattern
        // of -9223372036854775808.
        if (magnitude > quint64(1) << 63)
            return std::nullopt;
        return qint64(0 - magnitude);
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(magnitude);
}

std::string NumberText::shortest(double value)
{
    // Non-finite values and zeros get fixed texts; zeros keep their sign as "-0.0".
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form: d[.ddd]e[+-]xx.
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, size_t(r.ptr - buf));
    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    // 1234.5 gives "1.2345e+03", so digits is "12345", exponent 3, k = 5 and n = 4.
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    // The '+' of the exponent is skipped because from_chars for int does not accept it.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    const int k = int(digits.size());
    const int n = exponent + 1; // value = 0.digits x 10^n

    std::string out;
    // 1500 ("15", n = 4) gives "1500.0"; 1234.5 gives "1234.5"; 0.00012 (n = -3) gives "0.00012";
    // 1.5e-7 (n = -6) and 1e21 (n = 22) fall through to "1.5e-7" and "1e+21".
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return sign + out;
}

std::string NumberText::fixed(double value, int decimals)
{
    // Non-finite values and magnitudes from 1e21 up are written by shortest().
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return shortest(value);
    decimals = std::clamp(decimals, 0, 20);
    const double magnitude = std::fabs(value);

    std::string text;
    // A tie at `decimals` places means magnitude = m / 2^(decimals+1) with an odd last digit 5,
    // which then prints exactly with one more decimal.
    const double scaled = std::ldexp(magnitude, decimals + 1);
    // At 0 decimals, 2.5 gives scaled = 5, and the longer text "2.5" becomes "3"; 0.125 at 2
    // decimals becomes "0.13". 3.0 passes the test, but "3.0" does not end in 5, so it takes the
    // plain path.
    if (std::isfinite(scaled) && std::trunc(scaled) == scaled) {
        std::string longer = toFixed(magnitude, decimals + 1);
        if (longer.back() == '5') {
            longer.pop_back();
            if (longer.back() == '.')
                longer.pop_back();
            incrementLastDigit(longer);
            text = longer;
        }
    }
    if (text.empty())
        text = toFixed(magnitude, decimals);

    // Negative values that round to all zeros, such as -0.001 at 2 decimals, are written "0.00"
    // without a minus sign.
    const bool allZero = text.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !allZero)
        text.insert(text.begin(), '-');
    return text;
}
