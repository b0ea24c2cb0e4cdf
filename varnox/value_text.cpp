#include "varnox/value_text.h"

#include "platform/number_text.h"

#include <charconv>
#include <string>

namespace lumetrix {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim_space(std::string_view t)
{
    while (!t.empty() && is_space(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && is_space(t.back()))
        t.remove_suffix(1);
    return t;
}

std::optional<double> radix_number(std::string_view digits, int radix)
{
    if (digits.empty() || digits.size() > (radix == 16 ? 8u : 11u))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        if (d >= radix)
            return std::nullopt;
        value = value * radix + d;
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace

namespace {

// Plain decimals of up to 15 digits (nearly every value of a log) are exact as
// a whole number divided by an exact power of ten, so one division gives the
// correctly rounded result; everything else goes the general way.
bool plain_decimal(std::string_view text, double& value)
{
    static constexpr double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    const char* const first = p;
    while (p != end && is_digit(*p))
        mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
    std::size_t digits = std::size_t(p - first);
    std::size_t fraction = 0;
    if (p != end) {
        if (*p != '.' || digits > 15)
            return false;
        const char* const point = ++p;
        while (p != end && is_digit(*p))
            mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
        if (p != end)
            return false;
        fraction = std::size_t(p - point);
        digits += fraction;
    }
    if (digits == 0 || digits > 15)
        return false;
    value = double(mantissa);
    if (fraction > 0)
        value /= pow10[fraction];
    if (negative)
        value = -value;
    return true;
}

}  // namespace

std::optional<double> text_number(std::string_view text)
{
    double quick = 0;
    if (plain_decimal(text, quick))
        return quick;
    text = trim_space(text);
    if (text.size() >= 2 && text[0] == '&') {
        const char r = text[1];
        if (r == 'H' || r == 'h')
            return radix_number(text.substr(2), 16);
        if (r == 'O' || r == 'o')
            return radix_number(text.substr(2), 8);
        return std::nullopt;
    }
    // Check the grammar ourselves; from_chars then does the exact conversion.
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < n && is_digit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    std::size_t exponent_mark = std::string_view::npos;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        exponent_mark = i++;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exp_digits = 0;
        while (i < n && is_digit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    std::string_view body = text.substr(mantissa);
    std::string copy;
    if (exponent_mark != std::string_view::npos && (text[exponent_mark] == 'D' || text[exponent_mark] == 'd')) {
        copy.assign(body);
        copy[exponent_mark - mantissa] = 'E';
        body = copy;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> text_number(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return text_number(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::optional<std::int16_t> text_int16(std::string_view text)
{
    const auto value = text_number(text);
    return value ? to_int16(*value) : std::nullopt;
}

std::optional<std::int32_t> text_int32(std::string_view text)
{
    const auto value = text_number(text);
    return value ? to_int32(*value) : std::nullopt;
}

std::optional<std::int32_t> text_int32(const QString& text)
{
    const auto value = text_number(text);
    return value ? to_int32(*value) : std::nullopt;
}

std::optional<int> text_time_of_day(std::string_view text)
{
    // The logger writes "hh:mm:ss": read that shape directly.
    if (text.size() == 8 && text[2] == ':' && text[5] == ':') {
        const auto d = [&](std::size_t i) { return unsigned(text[i] - '0'); };
        if (d(0) <= 9 && d(1) <= 9 && d(3) <= 9 && d(4) <= 9 && d(6) <= 9 && d(7) <= 9) {
            const unsigned h = d(0) * 10 + d(1), m = d(3) * 10 + d(4), s = d(6) * 10 + d(7);
            if (h > 23 || m > 59 || s > 59)
                return std::nullopt;
            return int(h * 3600 + m * 60 + s);
        }
    }
    text = trim_space(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        int digits = 0, value = 0;
        while (i < text.size() && is_digit(text[i]) && digits < 2) {
            value = value * 10 + (text[i] - '0');
            ++i, ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        parts[count++] = value;
        if (i == text.size())
            break;
        if (text[i] != ':')
            return std::nullopt;
        ++i;
    }
    if (i != text.size() || count < 2)
        return std::nullopt;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

}  // namespace lumetrix
