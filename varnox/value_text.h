#pragma once
// Conversions of whole texts, as the log's values and keys need them: a text
// that is not entirely a number or a time of day fails (nullopt), unlike the
// leading-number rule, which reads what a text begins with.
#include "platform/number_text.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumetrix {

// Blanks and tabs around the number are allowed. A sign, digits with at most
// one "." and an optional exponent (E or D, sign, digits); or &H / &O followed
// by hexadecimal / octal digits, a whole number (8 hex digits wrap to a
// negative 32-bit value, as the logger writes them).
std::optional<double> text_number(std::string_view text);
std::optional<double> text_number(const QString& text);

// The number rounded (halves to even) and narrowed; nullopt when it is not a
// number or does not fit.
std::optional<std::int16_t> text_int16(std::string_view text);
std::optional<std::int32_t> text_int32(std::string_view text);
std::optional<std::int32_t> text_int32(const QString& text);

// round_half_even as a double, for the values of every record of a day-long
// log: no library call, and no branch on the fraction (values with a scale
// have random fractions, which a branch predicts badly).
inline double round_value(double v)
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

// "h:m" or "h:m:s" with one or two digits each (hours 0-23, minutes and
// seconds 0-59), blanks around allowed: the seconds since midnight.
std::optional<int> text_time_of_day(std::string_view text);

}  // namespace lumetrix
