#pragma once
// Number texts as the program reads and writes them everywhere: the leading
// number of a text, whole texts read as numbers or times, halves-to-even
// rounding, and the " 1" style of output.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumetrix {

// The number a text begins with; 0 when no number comes first.
// Blanks, tabs and line feeds are skipped wherever they stand ("2024 0301"
// reads 20240301). Sign, digits, one "." (never the locale's separator),
// exponent E or D; "&H" / "&O" prefixes read hex / octal whole numbers.
// No inf/nan: a result that overflows a double reads as 0.
double leading_number(std::string_view text);
double leading_number(const QString& text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// NaN reads 0; values beyond the int64 range saturate.
std::int64_t round_half_even(double value);

// Fast forms of round_half_even for the per-value loops of the log readers.
// Each gives exactly what round_half_even gives for its inputs.

// The result as a double: no library call, and no branch on the fraction
// (scaled values have random fractions, which a branch predicts badly).
inline double round_half_even_as_double(double v)
{
    if (!(v > -1e15 && v < 1e15))
        return static_cast<double>(round_half_even(v));
    const auto whole = static_cast<std::int64_t>(v);  // toward zero
    const double fraction = v - static_cast<double>(whole);
    const std::int64_t odd = whole & 1;
    const std::int64_t up = (fraction > 0.5) | ((fraction == 0.5) & odd);
    const std::int64_t down = (fraction < -0.5) | ((fraction == -0.5) & odd);
    return static_cast<double>(whole + up - down);
}

// tenths / 10 rounded, for 0 <= tenths <= 327674 (the result fits 16 bits):
// whole numbers only, without branches, as measured values are a coin toss
// for the round-up.
constexpr std::int16_t round_half_even_tenths(int tenths)
{
    const int q = tenths / 10;
    const int r = tenths - q * 10;
    return static_cast<std::int16_t>(q + (static_cast<int>(r > 5) | (static_cast<int>(r == 5) & q & 1)));
}

// Rounds and narrows to a 16-bit setting; nullopt when it does not fit.
std::optional<std::int16_t> to_int16(double value);
// Same for 32-bit.
std::optional<std::int32_t> to_int32(double value);

// Whole texts read as numbers: the text must be the number and nothing else
// (nullopt otherwise), unlike leading_number, which reads what a text begins
// with. Blanks and tabs around the number are allowed. A sign, digits with at
// most one "." and an optional exponent (E or D, sign, digits); or &H / &O
// followed by hexadecimal / octal digits, a whole number (8 hex digits wrap to
// a negative 32-bit value, as the logger writes them).
std::optional<double> text_number(std::string_view text);
std::optional<double> text_number(const QString& text);

// The number rounded (halves to even) and narrowed; nullopt when it is not a
// number or does not fit.
std::optional<std::int16_t> text_int16(std::string_view text);
std::optional<std::int32_t> text_int32(std::string_view text);
std::optional<std::int32_t> text_int32(const QString& text);

// "h:m" or "h:m:s" with one or two digits each (hours 0-23, minutes and
// seconds 0-59), blanks and tabs around allowed: the seconds since midnight.
std::optional<int> text_time_of_day(std::string_view text);

// Number text with a leading blank for values of 0 and above (" 1", " 999",
// "-2", " 0.5"): up to 15 significant digits, no exponent for ordinary sizes.
QString number_text(double value);

// A number with exactly one decimal and at least one integer digit, no group
// separator and no leading blank ("12.3", "0.0", "-1.5"): the "###0.0" and
// "##0.0" forms of the read-outs and COT labels. The decimal separator is the
// given one (the system's, QLocale::system().decimalPoint(), on screen).
QString one_decimal_text(double value, QChar decimal_point);
QString one_decimal_text(double value);

// Boolean flags are 16-bit: True is -1.
constexpr std::int16_t vb_true = -1;
constexpr std::int16_t vb_false = 0;

// Message lines are joined with CR LF.
QString join_lines(const QStringList& lines);

// A count in a message, in thousands: "1,204" whatever the machine's locale.
QString grouped_number(std::int64_t n);

}  // namespace lumetrix
