/*
 * Parses and formats numbers in the program's fixed text conventions, never through the system
 * locale. leading_number walks a cursor that skips blanks, tabs and line feeds between characters,
 * copies the characters of the number into a compact string and hands that string to from_chars.
 * text_number demands that the whole text be a number: it tries an exact plain-decimal shortcut
 * first, then checks the grammar itself before calling from_chars. The rounding helpers feed
 * to_int16 and to_int32, which the text_int wrappers reuse; the output helpers format with Qt.
 */
#include "platform/number_text.h"

#include "platform/hex_digits.h"

#include <QLocale>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumetrix {

namespace {

// Line feeds count as blanks here, unlike in is_space below, so a number broken across lines still
// reads as one.
bool is_skipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Next character that is not skipped, or '\0' at the end.
struct cursor {
    std::string_view text;
    std::size_t pos = 0;
    // Each call first moves pos past skipped characters, so next() always steps over exactly the
    // character that peek() returned.
    char peek()
    {
        while (pos < text.size() && is_skipped(text[pos]))
            ++pos;
        return pos < text.size() ? text[pos] : '\0';
    }
    void next() { ++pos; }
};

// Digits below radix build up in a double, so a long run loses precision instead of wrapping; for
// radix 8, "17" gives 1*8+7 = 15. No digits at all, or a total that overflows to infinity, gives
// 0.
double read_radix(cursor& in, int radix)
{
    double value = 0;
    bool any = false;
    for (;;) {
        const int digit = hex_digit(in.peek());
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
    // After '&' only H or O is accepted; any other letter, or none, makes the whole text read 0
    // rather than being read as a decimal.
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
    // A '+' is consumed but not copied, because from_chars refuses a leading plus and the value is
    // positive anyway.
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
    // The '.' is copied even with no digits after it, and from_chars reads "5." as 5; a lone "."
    // has no digits and is refused just below.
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
    // A D exponent is written as 'e' for from_chars. An exponent without digits, as in "12E", is
    // dropped, so the text reads 12.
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
    // A value too large for a double gives result_out_of_range, so "1E999" ends up as 0.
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
    // lo is exactly -2^63, so any value at or below it saturates to the minimum. Any value above
    // hi, including 2^63 itself, saturates to the maximum instead of overflowing the cast.
    constexpr double lo = static_cast<double>(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = 9223372036854774784.0;  // largest double below 2^63
    if (value <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (value > hi)
        return std::numeric_limits<std::int64_t>::max();
    // Working from the floor keeps the fraction in [0, 1) for negatives too: -2.5 gives whole -3
    // and fraction 0.5, and -3 is odd, so the result is -2.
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
    // Rounding comes before the range test: 32767.4 fits as 32767, but 32767.5 rounds to 32768 and
    // is refused.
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

namespace {

bool is_space(char c)
{
    return c == ' ' || c == '\t';
}
bool is_decimal_digit(char c)
{
    return c >= '0' && c <= '9';
}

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
    // The length cap keeps the loop inside 33 bits, so the uint64 cannot overflow; the test after
    // the loop then refuses anything above 32 bits.
    if (digits.empty() || digits.size() > (radix == 16 ? 8u : 11u))
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = hex_digit(c);
        if (d < 0 || d >= radix)
            return std::nullopt;
        value = value * radix + d;
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    // The 32 bits are taken as signed, so "&HFFFFFFFF" reads -1, "&H80000000" reads -2147483648
    // and "&H7FFFFFFF" stays positive.
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Plain decimals of up to 15 digits (nearly every value of a log) are exact as
// a whole number divided by an exact power of ten, so one division gives the
// correctly rounded result; everything else goes the general way.
bool plain_decimal(std::string_view text, double& value)
{
    static constexpr double pow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    std::uint64_t mantissa = 0;
    const char* const first = p;
    while (p != end && is_decimal_digit(*p))
        mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
    std::size_t digits = std::size_t(p - first);
    std::size_t fraction = 0;
    // Anything after the integer digits other than a '.' sends the text to the general path; so do
    // signs such as '+', blanks and exponents.
    if (p != end) {
        if (*p != '.' || digits > 15)
            return false;
        const char* const point = ++p;
        while (p != end && is_decimal_digit(*p))
            mantissa = mantissa * 10 + std::uint64_t(*p++ - '0');
        if (p != end)
            return false;
        fraction = std::size_t(p - point);
        digits += fraction;
    }
    // Integer and fraction digits are counted together, which keeps mantissa below 10^15 and
    // therefore exact as a double. For "12.5", mantissa is 125 and fraction is 1, so 125 / 10
    // gives 12.5. A lone "-" or "." has no digits and is refused.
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
    // The fast path sees the untrimmed text, so a number with blanks around it is refused there
    // and read by the trimmed general path instead.
    double quick = 0;
    if (plain_decimal(text, quick))
        return quick;
    text = trim_space(text);
    // A prefix with nothing after it, such as "&H", leaves radix_number an empty text and gives
    // nullopt.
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
    // The sign is skipped here and applied after conversion, because from_chars accepts '-' but
    // not '+'.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < n && is_decimal_digit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_decimal_digit(text[i]))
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
        while (i < n && is_decimal_digit(text[i]))
            ++i, ++exp_digits;
        if (exp_digits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;

    std::string_view body = text.substr(mantissa);
    std::string copy;
    // from_chars knows no D exponent, so the mark is replaced in a copy. Only this case copies the
    // text; the index is shifted by mantissa because body starts there.
    if (exponent_mark != std::string_view::npos && (text[exponent_mark] == 'D' || text[exponent_mark] == 'd')) {
        copy.assign(body);
        copy[exponent_mark - mantissa] = 'E';
        body = copy;
    }
    double value = 0;
    // The grammar has already been checked, so a failure here means the value lies outside the
    // range of a double, as with "1E999".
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
        // The subtraction is unsigned, so a byte below '0' wraps to a huge value; one test against
        // 9 therefore refuses bytes on both sides of the digits.
        const auto d = [&](std::size_t i) { return unsigned(text[i] - '0'); };
        if (d(0) <= 9 && d(1) <= 9 && d(3) <= 9 && d(4) <= 9 && d(6) <= 9 && d(7) <= 9) {
            const unsigned h = d(0) * 10 + d(1), m = d(3) * 10 + d(4), s = d(6) * 10 + d(7);
            if (h > 23 || m > 59 || s > 59)
                return std::nullopt;
            // For "07:05:09" this gives 7*3600 + 5*60 + 9 = 25509.
            return int(h * 3600 + m * 60 + s);
        }
    }
    // Each part takes one or two digits. A third digit in a row meets a test for ':' and is
    // refused, as are an empty part, a trailing ':' and a fourth part.
    text = trim_space(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        int digits = 0, value = 0;
        while (i < text.size() && is_decimal_digit(text[i]) && digits < 2) {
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
    // count below 2 refuses a lone number such as "12"; with two parts the seconds stay 0, so
    // "9:30" gives 34200.
    if (i != text.size() || count < 2)
        return std::nullopt;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return std::nullopt;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

QString number_text(double value)
{
    // Zero of either sign, and any non-finite value, print as " 0".
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral(" 0");
    // Format 'g' with 15 significant digits drops trailing zeros, so 0.5 gives "0.5", and it
    // switches to exponent form once the exponent reaches 15.
    QString text = QString::number(value, 'g', 15);
    if (value >= 0)
        text.prepend(QLatin1Char(' '));
    return text;
}

QString one_decimal_text(double value, QChar decimal_point)
{
    if (!std::isfinite(value))
        value = 0.0;
    // Format 'f' with one decimal adds no group separators, so 1234.56 gives "1234.6"; only the
    // point is replaced afterwards.
    QString text = QString::number(value, 'f', 1);
    if (decimal_point != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), decimal_point);
    return text;
}

QString one_decimal_text(double value)
{
    // An empty decimal point falls back to '.'; otherwise only its first character is used.
    const QString point = QLocale::system().decimalPoint();
    return one_decimal_text(value, point.isEmpty() ? QLatin1Char('.') : point.at(0));
}

QString join_lines(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QString grouped_number(std::int64_t n)
{
    // A fixed English/US locale groups with ',' whatever the system locale is, so 1204 gives
    // "1,204".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

}  // namespace lumetrix
