#pragma once
// The column log line of Rudlex and Zentor logs, on bytes:
//
//   col  1     not read
//   col  2-3   first date field        col 13-14  hour
//   col  5-6   second date field       col 16-19  minute (leading number: "05:3" gives 5)
//   col  8-11  year                    col 19-20  second
//   col 22     ":" marks a record line; anything else (or nothing) an event line
//   col 23 on  record payload: a two-digit hexadecimal code, then the fields
//
// Columns are byte columns, 1-based; a short line reads missing columns as empty.
#include "sensorlogs/sensor_types.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lumetrix {

// Sensors and values per sensor of each system.
constexpr int sensor_count(sensor_system system)
{
    return system == sensor_system::rudlex ? 16 : 6;
}
constexpr int value_count(sensor_system system)
{
    return system == sensor_system::rudlex ? 8 : 5;
}
constexpr int max_sensors = 16;
constexpr int max_values = 8;

// Characters first .. first+count-1 (1-based), clipped to the line.
std::string_view column_text(std::string_view line, int first, int count);

// The leading number of a fixed column window as a 16-bit integer (halves to
// even); 0 when no number comes first; nullopt when it does not fit 16 bits.
std::optional<std::int16_t> column_number(std::string_view line, int first, int count);

// True when column 22 holds ":".
bool is_record_line(std::string_view line);
// Line column 23 on.
std::string_view record_payload(std::string_view line);

// The date and time fields of a line as they stand in their columns.
struct line_fields {
    std::int16_t first = 0;         // cols 2-3
    std::int16_t second_field = 0;  // cols 5-6
    std::int16_t year = 0;          // cols 8-11
    std::int16_t hour = 0;          // cols 13-14
    std::int16_t minute = 0;        // cols 16-19
    std::int16_t second = 0;        // cols 19-20
};
// nullopt when a field holds a number beyond the 16-bit range.
std::optional<line_fields> read_line_fields(std::string_view line);

// The text of b, "/", a, "/", year, each number with a leading blank when 0 or more.
QString make_date_text(std::int16_t a, std::int16_t b, std::int16_t year);

// The date of a line: first/second/year (second/first/year when swapped), read
// by the system's date conversion; nullopt when the conversion rejects it.
std::optional<QDate> line_date(const line_fields& fields, bool swap_day_month);

// Hour 0-23, minute and second 0-59.
bool time_of_day_valid(const line_fields& fields);

// Chart x of a record: its date-time moved back 100 years. Days from
// 30 December 1999 to the date, minus 1, plus the seconds of the day / 86400.
double record_day_offset(const QDate& date);
inline double record_x(double day_offset, int seconds_of_day, double fraction_of_second)
{
    return day_offset + (seconds_of_day + fraction_of_second) / 86400.0;
}

// Hexadecimal digits (either case) as an unsigned number; empty text is 0;
// nullopt for any other character or more than 8 digits.
std::optional<std::uint32_t> hex_value(std::string_view digits);

// Two or four hexadecimal digits read as a signed 8-bit or 16-bit number; any
// other digit count gives the unsigned value. Text that is not hexadecimal, or
// longer than four digits, fails.
std::optional<std::int32_t> hex_to_signed(std::string_view text, int digits);

// A four-digit field as a 16-bit two's complement number (8000-FFFF negative).
std::optional<std::int16_t> hex_word(std::string_view text);
// A field read as hex And &HFFF.
std::optional<std::int16_t> hex_masked(std::string_view text);

// Payload position p (1-based), count characters.
inline std::string_view payload_field(std::string_view payload, int position, int count)
{
    return column_text(payload, position, count);
}

enum class record_kind : std::uint8_t {
    parameters,  // "81"
    ignored,     // "80", "89" (Zentor also "82"), sensors beyond the system's count
    sensor,
    malformed,  // payload shorter than its code, or a code that is not hexadecimal
};
struct record_code {
    record_kind kind = record_kind::malformed;
    int sensor = 0;  // 1-based, for sensor records
};
record_code read_record_code(sensor_system system, std::string_view payload);

// The values of a sensor record as they are kept per line: Rudlex values are
// whole numbers, Zentor quantities 2, 4 and 5 are tenths (see chart_value).
using raw_values = std::array<std::int16_t, max_values>;
// false when a read field is not hexadecimal.
bool decode_sensor_values(sensor_system system, std::string_view payload, raw_values& values);
// The chart value of value v (1-based).
inline double chart_value(sensor_system system, int v, std::int16_t raw)
{
    if (system == sensor_system::zentor && (v == 2 || v == 4 || v == 5))
        return raw / 10.0;
    return raw;
}

// Decodes a whole parameter record on top of the current set (the fields the
// system's record does not carry keep their values); nullopt when a field
// fails, so a bad record changes nothing.
std::optional<evaluator_parameters> decode_parameter_record(sensor_system system, std::string_view payload,
                                                            const evaluator_parameters& current);

}  // namespace lumetrix
