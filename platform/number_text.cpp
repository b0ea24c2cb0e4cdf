#include "platform/number_text.h"

#include <QLocale>

#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumetrix {

namespace {

bool is_skipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Next character that is not skipped, or '\0' at the end.
struct cursor {
    std::string_view text;
    std::size_t pos = 0;
    char peek()
    {
        while (pos < text.size() && is_skipped(text[pos]))
            ++pos;
        return pos < text.size() ? text[pos] : '\0';
    }
    void next() { ++pos; }
};

double read_radix(cursor& in, int radix)
{
    double value = 0;
    bool any = false;
    for (;;) {
        char c = in.peek();
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        any = true;
        in.next();
    }
    return any && std::isfinite(value) ? value : 0.0;
}

}  // namespace

double leading_number(std::string_view text)
{
    cursor in{text};
    if (in.peek() == '&') {
        in.next();
        char kind = in.peek();
        if (kind == 'H' || kind == 'h') {
            in.next();
            return read_radix(in, 16);
        }
        if (kind == 'O' || kind == 'o') {
            in.next();
            return read_radix(in, 8);
        }
        return 0.0;
    }

    // Gather the number's characters without the skipped blanks, then let the
    // locale-free from_chars read it.
    std::string clean;
    clean.reserve(32);
    char c = in.peek();
    if (c == '+' || c == '-') {
        if (c == '-')
            clean.push_back('-');
        in.next();
    }
    bool digits = false;
    while ((c = in.peek()) >= '0' && c <= '9') {
        clean.push_back(c);
        digits = true;
        in.next();
    }
    if (in.peek() == '.') {
        in.next();
        clean.push_back('.');
        while ((c = in.peek()) >= '0' && c <= '9') {
            clean.push_back(c);
            digits = true;
            in.next();
        }
    }
    if (!digits)
        return 0.0;
    c = in.peek();
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        in.next();
        std::string exponent = "e";
        char s = in.peek();
        if (s == '+' || s == '-') {
            exponent.push_back(s);
            in.next();
        }
        bool exp_digits = false;
        while ((c = in.peek()) >= '0' && c <= '9') {
            exponent.push_back(c);
            exp_digits = true;
            in.next();
        }
        if (exp_digits)
            clean += exponent;
    }
    double value = 0.0;
    const char* first = clean.data();
    auto result = std::from_chars(first, first + clean.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

double leading_number(const QString& text)
{
    // Only ASCII can be part of a number; anything else ends it like any other character.
    QByteArray bytes = text.toLatin1();
    return leading_number(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::int64_t round_half_even(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = 9223372036854774784.0;  // largest double below 2^63
    if (value <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (value >= hi)
        return std::numeric_limits<std::int64_t>::max();
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

std::optional<std::int16_t> to_int16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    std::int64_t whole = round_half_even(value);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

std::optional<std::int32_t> to_int32(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    std::int64_t whole = round_half_even(value);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}

QString number_text(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral(" 0");
    QString text = QString::number(value, 'g', 15);
    if (value >= 0)
        text.prepend(QLatin1Char(' '));
    return text;
}

QString one_decimal_text(double value, QChar decimal_point)
{
    if (!std::isfinite(value))
        value = 0.0;
    QString text = QString::number(value, 'f', 1);
    if (decimal_point != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimal_point);
    return text;
}

QString one_decimal_text(double value)
{
    const QString point = QLocale::system().decimalPoint();
    return one_decimal_text(value, point.isEmpty() ? QLatin1Char('.') : point.at(0));
}

QString join_lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace lumetrix
