/*
 * Parses the fixed-column text lines of Rudlex and Zentor logs. A line is a record when column 22
 * holds a colon; its stamp fields come from fixed columns before it and its payload starts at
 * column 23. The payload's first two hex digits, read by read_record_code, tell parameter records
 * from sensor records, and the rest is decoded by decode_parameter_record or decode_sensor_values.
 * Numbers go through fast paths for the common plain form and fall back to the general readers
 * when a field does not fit it.
 */
#include "sensorlogs/column_log.h"

#include "platform/ansi_text.h"
#include "platform/date_time.h"
#include "platform/hex_digits.h"
#include "platform/number_text.h"

namespace lumetrix {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters that may continue a leading number after its digits; anything
// else ends it, so the plain case needs no general reader.
bool may_continue_number(char c)
{
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '.':
    case 'E':
    case 'e':
    case 'D':
    case 'd':
    case '&': return true;
    default: return is_digit(c);
    }
}

}  // namespace

std::string_view column_text(std::string_view line, int first, int count)
{
    // Columns count from 1; a start before 1 or past the line's end gives an empty view.
    if (first < 1 || count <= 0)
        return {};
    const std::size_t start = static_cast<std::size_t>(first - 1);
    if (start >= line.size())
        return {};
    // substr stops at the line's end, so a field may come back shorter than count.
    return line.substr(start, static_cast<std::size_t>(count));
}

std::optional<std::int16_t> column_number(std::string_view line, int first, int count)
{
    const std::string_view text = column_text(line, first, count);
    // Plain digits ended by a separator: the common case of every record line.
    std::size_t i = 0;
    int value = 0;
    // Nine digits at most keep value below 1,000,000,000, inside int.
    while (i < text.size() && i < 9 && is_digit(text[i])) {
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    // Accepted only when the digits end the field or are followed by a character that cannot
    // continue a number, and fit a signed 16-bit value: "12:" gives 12, while "12.5" or "40000" go
    // to the general reader.
    if (i > 0 && (i == text.size() || !may_continue_number(text[i])) && value <= 32767)
        return static_cast<std::int16_t>(value);
    return to_int16(leading_number(text));
}

bool is_record_line(std::string_view line)
{
    // Column 22, index 21, holds the colon of every record line.
    return line.size() >= 22 && line[21] == ':';
}

std::string_view record_payload(std::string_view line)
{
    // The payload begins at column 23; a line that ends at the colon has none.
    return line.size() > 22 ? line.substr(22) : std::string_view{};
}

std::optional<line_fields> read_line_fields(std::string_view line)
{
    line_fields f;
    // Every field in plain digits and a separator in column 18 that ends the
    // minute: the usual stamp, read without the general number reader.
    if (line.size() >= 20) {
        const char* c = line.data() - 1;  // c[n] is column n
        auto d = [&](int col) { return static_cast<unsigned>(c[col] - '0'); };
        // d and d + 6 both stay below 16 exactly for a digit (a byte below '0'
        // wraps d around), so one OR tests them all.
        auto g = [&](int col) { return d(col) | (d(col) + 6); };
        // The stamp's digit columns are 2-3, 5-6, 8-11, 13-14, 16-17 and 19-20. Column 18 must end
        // the minute, because the slow path reads the minute from four columns.
        if ((g(2) | g(3) | g(5) | g(6) | g(8) | g(9) | g(10) | g(11) | g(13) | g(14) | g(16) | g(17) | g(19) | g(20))
                < 16
            && !may_continue_number(c[18])) {
            f.first = static_cast<std::int16_t>(d(2) * 10 + d(3));
            f.second_field = static_cast<std::int16_t>(d(5) * 10 + d(6));
            f.year = static_cast<std::int16_t>(d(8) * 1000 + d(9) * 100 + d(10) * 10 + d(11));
            f.hour = static_cast<std::int16_t>(d(13) * 10 + d(14));
            f.minute = static_cast<std::int16_t>(d(16) * 10 + d(17));
            f.second = static_cast<std::int16_t>(d(19) * 10 + d(20));
            return f;
        }
    }
    // Field by field through column_number; the minute takes columns 16 to 19, so a number running
    // through column 18 is read whole. Any unreadable field rejects the line.
    const auto first = column_number(line, 2, 2);
    const auto second_field = column_number(line, 5, 2);
    const auto year = column_number(line, 8, 4);
    const auto hour = column_number(line, 13, 2);
    const auto minute = column_number(line, 16, 4);
    const auto second = column_number(line, 19, 2);
    if (!first || !second_field || !year || !hour || !minute || !second)
        return std::nullopt;
    f.first = *first;
    f.second_field = *second_field;
    f.year = *year;
    f.hour = *hour;
    f.minute = *minute;
    f.second = *second;
    return f;
}

QString make_date_text(std::int16_t a, std::int16_t b, std::int16_t year)
{
    return number_text(b) + QLatin1Char('/') + number_text(a) + QLatin1Char('/') + number_text(year);
}

std::optional<QDate> line_date(const line_fields& fields, bool swap_day_month)
{
    // make_date_text puts its second argument first, so swapping gives "second_field/first/year"
    // and not swapping gives "first/second_field/year"; system_date decides how that text is read.
    const QString text = swap_day_month ? make_date_text(fields.first, fields.second_field, fields.year)
                                        : make_date_text(fields.second_field, fields.first, fields.year);
    return system_date(text);
}

bool time_of_day_valid(const line_fields& fields)
{
    // Only the time is checked here; the date is checked through line_date.
    return fields.hour >= 0 && fields.hour <= 23 && fields.minute >= 0 && fields.minute <= 59 && fields.second >= 0
           && fields.second <= 59;
}

double record_day_offset(const QDate& date)
{
    // Days counted so that 1999-12-31 is 0: 2000-01-01 is two Julian days after the base, less
    // one, so 1.0.
    static const qint64 base = QDate(1999, 12, 30).toJulianDay();
    return static_cast<double>(date.toJulianDay() - base) - 1.0;
}

std::optional<std::uint32_t> hex_value(std::string_view digits)
{
    // Leading zeros do not count, so any number of them is allowed; a ninth significant digit
    // would overflow 32 bits and rejects the text.
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        const int d = hex_digit(c);
        if (d < 0)
            return std::nullopt;
        if (value != 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

std::optional<std::int32_t> hex_to_signed(std::string_view text, int digits)
{
    // The digits stand behind "&H0000": more than four make the number overflow.
    if (text.size() > 4)
        return std::nullopt;
    const auto v = hex_value(text);
    if (!v)
        return std::nullopt;
    const auto value = static_cast<std::int32_t>(*v);
    // Two digits are a signed byte, "FF" giving -1; four digits are a signed word, "8000" giving
    // 32768 - 65536 = -32768. Other widths come back unsigned.
    if (digits == 2)
        return (value & 0x80) ? value - 256 : value;
    if (digits == 4)
        return (static_cast<std::uint32_t>(value) & 0xFFFF8000u) ? value - 65536 : value;
    return value;
}

std::optional<std::int16_t> hex_word(std::string_view text)
{
    const auto v = hex_to_signed(text, 4);
    if (!v)
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

std::optional<std::int16_t> hex_masked(std::string_view text)
{
    const auto v = hex_value(text);
    if (!v)
        return std::nullopt;
    // Keeps the low 12 bits: "F123" gives 0x123, 291.
    return static_cast<std::int16_t>(*v & 0xFFF);
}

record_code read_record_code(sensor_system system, std::string_view payload)
{
    if (payload.size() < 2)
        return {};
    const int hi = hex_digit(payload[0]);
    const int lo = hex_digit(payload[1]);
    // A negative result, a non-hex character, sets the sign bit of the OR.
    if ((hi | lo) < 0)
        return {};
    // Only the digits "81", "80", "89" and "82" give these numbers.
    const int number = (hi << 4) | lo;
    if (number == 0x81)
        return {record_kind::parameters, 0};
    if (number == 0x80 || number == 0x89 || (system == sensor_system::zentor && number == 0x82))
        return {record_kind::ignored, 0};
    // Sensor numbers start at 1: "00" is sensor 1, "0F" sensor 16. A number past the system's
    // sensors is ignored but still reported.
    const int sensor = number + 1;
    if (sensor > sensor_count(system))
        return {record_kind::ignored, sensor};
    return {record_kind::sensor, sensor};
}

namespace {

inline std::int16_t as_word(int v)
{
    // Maps a 16-bit pattern to its signed value: 0xFFFE gives -2.
    return static_cast<std::int16_t>(v >= 0x8000 ? v - 0x10000 : v);
}

// Whole fields throughout: the common case, without the field-by-field rules
// for short payloads.
bool decode_full_rudlex(const char* p, raw_values& values)
{
    // Offsets 2, 10, 18 and 38 are the 0-based forms of payload positions 3, 11, 19 and 39 used
    // field by field below. A bad digit in any group makes the whole payload fail; the caller does
    // not retry it field by field.
    int v1, v2, v3, v4, v5, v6, v7, v8;
    if ((hex_digits8(p + 2, v1, v2) | hex_digits8(p + 10, v3, v4) | hex_digits8(p + 18, v5, v6)
         | hex_digits8(p + 38, v7, v8))
        != 0)
        return false;
    // Values 1, 3 and 6 are 12-bit readings rounded through round_half_even_tenths, 2 and 5 plain
    // 12-bit readings, 4, 7 and 8 signed words.
    values[0] = round_half_even_tenths(v1 & 0xFFF);
    values[1] = static_cast<std::int16_t>(v2 & 0xFFF);
    values[2] = round_half_even_tenths(v3 & 0xFFF);
    values[3] = as_word(v4);
    values[4] = static_cast<std::int16_t>(v5 & 0xFFF);
    values[5] = round_half_even_tenths(v6 & 0xFFF);
    values[6] = as_word(v7);
    values[7] = as_word(v8);
    return true;
}

bool decode_full_zentor(const char* p, raw_values& values)
{
    const int a = hex_digit(p[2]);
    const int b = hex_digit(p[3]);
    int q2, q3, q4, q5;
    if ((a | b) < 0 || (hex_digits8(p + 4, q2, q3) | hex_digits8(p + 12, q4, q5)) != 0)
        return false;
    const int q1 = (a << 4) | b;
    // The first value is one signed byte: "FF" gives -1.
    values[0] = static_cast<std::int16_t>(q1 & 0x80 ? q1 - 256 : q1);
    values[1] = as_word(q2);
    values[2] = as_word(q3);
    values[3] = as_word(q4);
    values[4] = as_word(q5);
    // Zentor records carry five values; the other three are zeroed.
    values[5] = values[6] = values[7] = 0;
    return true;
}

}  // namespace

bool decode_sensor_values(sensor_system system, std::string_view payload, raw_values& values)
{
    // 46 characters reach the end of the last eight-digit group at offset 38; for Zentor, 20 reach
    // the end of the group at offset 12.
    if (system == sensor_system::rudlex && payload.size() >= 46)
        return decode_full_rudlex(payload.data(), values);
    if (system == sensor_system::zentor && payload.size() >= 20)
        return decode_full_zentor(payload.data(), values);
    // Shorter payloads start from zeros, so values their fields do not reach stay 0.
    values.fill(0);
    if (system == sensor_system::rudlex) {
        const auto v1 = hex_masked(payload_field(payload, 3, 4));
        const auto v2 = hex_masked(payload_field(payload, 7, 4));
        const auto v3 = hex_masked(payload_field(payload, 11, 4));
        const auto v4 = hex_word(payload_field(payload, 15, 4));
        const auto v5 = hex_masked(payload_field(payload, 19, 4));
        const auto v6 = hex_masked(payload_field(payload, 23, 4));
        if (!v1 || !v2 || !v3 || !v4 || !v5 || !v6)
            return false;
        values[0] = round_half_even_tenths(*v1);
        values[1] = *v2;
        values[2] = round_half_even_tenths(*v3);
        values[3] = *v4;
        values[4] = *v5;
        values[5] = round_half_even_tenths(*v6);
        // Older evaluators write no temperatures behind position 40.
        if (payload.size() > 40) {
            const auto v7 = hex_word(payload_field(payload, 39, 4));
            const auto v8 = hex_word(payload_field(payload, 43, 4));
            if (!v7 || !v8)
                return false;
            values[6] = *v7;
            values[7] = *v8;
        }
        return true;
    }
    // Zentor, field by field: a signed byte at position 3 and four signed words from position 5.
    const auto q1 = hex_to_signed(payload_field(payload, 3, 2), 2);
    const auto q2 = hex_word(payload_field(payload, 5, 4));
    const auto q3 = hex_word(payload_field(payload, 9, 4));
    const auto q4 = hex_word(payload_field(payload, 13, 4));
    const auto q5 = hex_word(payload_field(payload, 17, 4));
    if (!q1 || !q2 || !q3 || !q4 || !q5)
        return false;
    values[0] = static_cast<std::int16_t>(*q1);
    values[1] = *q2;
    values[2] = *q3;
    values[3] = *q4;
    values[4] = *q5;
    return true;
}

// Works on a copy of current, so on failure the caller's parameters are untouched and nullopt is
// returned.
std::optional<evaluator_parameters> decode_parameter_record(sensor_system system, std::string_view payload,
                                                            const evaluator_parameters& current)
{
    evaluator_parameters p = current;
    bool ok = true;
    // After the first bad field, later fields are still read but no longer stored.
    auto masked = [&](int position, std::int16_t& field) {
        const auto v = hex_masked(payload_field(payload, position, 4));
        if (!v)
            ok = false;
        else if (ok)
            field = *v;
    };
    auto word = [&](int position, std::int16_t& field) {
        const auto v = hex_word(payload_field(payload, position, 4));
        if (!v)
            ok = false;
        else if (ok)
            field = *v;
    };

    // The text fields are taken as they stand, cut to their widths, and cannot fail.
    p.eva_idcode = from_ansi(payload_field(payload, 3, 5));
    p.eva_ver = from_ansi(payload_field(payload, 8, 13));
    p.eva_snr = from_ansi(payload_field(payload, 37, 8));
    // The sensor count is two hex digits; without it the record is rejected before any level is
    // read.
    const auto nrsens = hex_masked(payload_field(payload, 45, 2));
    if (!nrsens)
        return std::nullopt;
    p.eva_nrsens = *nrsens;

    // Rudlex levels from position 47 on in four-digit steps: fifteen 12-bit fields, then three
    // signed words. Zentor stores eight signed words.
    if (system == sensor_system::rudlex) {
        masked(47, p.almlevel);
        masked(51, p.prealarmlevel);
        masked(55, p.talmlevel);
        masked(59, p.talmplevel);
        masked(63, p.trsdirty);
        masked(67, p.trshyst);
        masked(71, p.opalimit);
        masked(75, p.malarmlevel2);
        masked(79, p.alm2sensor);
        masked(83, p.td_ssens);
        masked(87, p.td_nsens);
        masked(91, p.td_ena);
        masked(95, p.td_alarmlevel);
        masked(99, p.td_palarmlevel);
        masked(103, p.td_almena);
        word(107, p.td_talminh);
        word(111, p.talmlevel2);
        word(115, p.talmplevel2);
    } else {
        word(47, p.almlevel);
        word(51, p.prealarmlevel);
        word(55, p.talmlevel);
        word(59, p.talmplevel);
        word(63, p.malarmlevel2);
        word(67, p.alm2sensor);
        word(71, p.talmlevel2);
        word(75, p.talmplevel2);
    }
    if (!ok)
        return std::nullopt;
    // Marked valid only after every field read.
    p.eva_para_valid = vb_true;
    return p;
}

}  // namespace lumetrix
