#pragma once
// Number texts of the metrics engine, in one place: reading decimal texts, the shortest text of
// a double and fixed decimals rounded with exact halves away from zero.
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>

class NumberText
{
public:
    // A decimal floating-point text: optional sign, digits with an optional fraction, optional
    // exponent; surrounding blanks allowed. Anything else, or a value beyond the double range,
    // reads as nothing.
    static std::optional<double> parseDecimal(std::string_view text);
    // A whole decimal number with an optional sign that fits 64 bits; anything else is nothing.
    static std::optional<qint64> parseInteger(std::string_view text);

    // The shortest text that reads back as the same double. Whole numbers keep ".0"; magnitudes
    // from 1e21 up and below 1e-6 use exponent form ("1e+21", "1.5e-7").
    static std::string shortest(double value);
    // Exactly `decimals` decimals, rounded on the exact binary value with exact halves away from
    // zero. A result that rounds to zero carries no minus sign. Magnitudes from 1e21 up are
    // written as by shortest().
    static std::string fixed(double value, int decimals);
};
