#pragma once
// Number texts as the program reads and writes them everywhere: the leading
// number of a text, halves-to-even rounding, and the " 1" style of output.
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

// Rounds and narrows to a 16-bit setting; nullopt when it does not fit.
std::optional<std::int16_t> to_int16(double value);
// Same for 32-bit.
std::optional<std::int32_t> to_int32(double value);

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

}  // namespace lumetrix
