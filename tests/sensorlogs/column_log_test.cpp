// Line format, record codes, payloads and parameter records of column logs.
#include "tests/logs/sensor_log_generator.h"
#include "platform/ansi_text.h"
#include "platform/date_time.h"
#include "platform/number_text.h"
#include "sensorlogs/column_log.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace lumetrix;
using namespace lumetrix::testlog;

namespace {

// RAII guard for the date order override: the constructor sets it and the destructor resets it to
// nullopt. Each loop pass in DateTextAndOrder therefore sees its own order, and tests that run
// later keep the default.
struct pinned_date_order {
    explicit pinned_date_order(date_order order) { set_date_order_override(order); }
    ~pinned_date_order() { set_date_order_override(std::nullopt); }
};

// stamp() yields exactly 21 columns (see RecordOrEventByColumn22), so the appended ":00" puts a
// colon in column 22 and makes the line a record line without touching the date and time columns.
std::string padded(const std::string& stamp_text)
{
    return stamp_text + ":" + "00";
}

}  // namespace

TEST(ColumnLogLine, DateAndTimeColumns)
{
    struct row {
        const char* name;
        std::string line;
        std::optional<line_fields> expected;
    };
    // Windows are 1-based: first 2-3, second field 5-6, year 8-11, hour 13-14, minute 16-19,
    // second 19-20. In " 03.12.2024 10:05930 :00" the minute window reads "0593" = 593 and the
    // second window reads "30". In " 03.12.2024 10:05 3  :00" the minute reads "05 3" with the
    // blank skipped, giving 53, and the second reads "3 ", giving 3.
    const std::vector<row> rows = {
        {"plain", padded(stamp(3, 12, 2024, 10, 5, 30)), line_fields{3, 12, 2024, 10, 5, 30}},
        {"minute window stops at the colon", " 03.12.2024 23:59:59 :00", line_fields{3, 12, 2024, 23, 59, 59}},
        {"digit in column 18 widens the minute", " 03.12.2024 10:05930 :00", line_fields{3, 12, 2024, 10, 593, 30}},
        {"blanks inside fields are skipped", "  3. 1.2024  9: 5: 7 :00", line_fields{3, 1, 2024, 9, 5, 7}},
        {"blank in column 18 joins minute and second", " 03.12.2024 10:05 3  :00", line_fields{3, 12, 2024, 10, 53, 3}},
        {"no numbers read as 0", " xx.yy.zzzz aa:bb:cc :00", line_fields{0, 0, 0, 0, 0, 0}},
        {"hex prefix in the year", " 03.12.&HFF 10:05:30 :00", line_fields{3, 12, 255, 10, 5, 30}},
        {"sign", " 03.12.2024 -1:05:30 :00", line_fields{3, 12, 2024, -1, 5, 30}},
        {"short line reads missing columns as 0", " 03.12.2024 10:0", line_fields{3, 12, 2024, 10, 0, 0}},
        {"empty line", "", line_fields{0, 0, 0, 0, 0, 0}},
        {"year beyond 16 bits", " 03.12.9E99 10:05:30 :00", std::nullopt},
        {"minute beyond 16 bits", " 03.12.2024 10:9E9: :00", std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto got = read_line_fields(r.line);
        // Presence must match first, so the field comparisons below only run when both sides hold
        // a value; a nullopt row means the whole read failed.
        ASSERT_EQ(got.has_value(), r.expected.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->first, r.expected->first);
        EXPECT_EQ(got->second_field, r.expected->second_field);
        EXPECT_EQ(got->year, r.expected->year);
        EXPECT_EQ(got->hour, r.expected->hour);
        EXPECT_EQ(got->minute, r.expected->minute);
        EXPECT_EQ(got->second, r.expected->second);
    }
}

TEST(ColumnLogLine, StampFieldsMatchTheirColumnsForAnyBytes)
{
    // Plain stamps take a short cut; any byte in any column must still give
    // the leading numbers of the column windows.
    std::mt19937 rng(4);
    // The pool holds digits, blank, sign, separators, the "&H" hex prefix, exponent E, tab and two
    // high bytes. Subtracting 1 from sizeof drops only the literal's terminator.
    static const char some[] = "0123456789 -+.:/&HE\t\x80\xFF";
    const std::string chars(some, sizeof some - 1);
    for (int round = 0; round < 50000; ++round) {
        // The modulo ranges deliberately overshoot: day 0-31, month 0-12, hour 0-24, minute and
        // second 0-60. Not every stamp is a real time, but each still has fixed columns.
        std::string line = padded(stamp(int(rng() % 32), int(rng() % 13), 1990 + int(rng() % 40), int(rng() % 25),
                                        int(rng() % 61), int(rng() % 61)));
        // Zero to two characters among indices 0-20 are overwritten. Index 21, the column-22
        // colon, is never hit, so the line stays a record line.
        for (int k = int(rng() % 3); k > 0; --k)
            line[rng() % 21] = chars[rng() % chars.size()];
        const auto got = read_line_fields(line);
        // The minute window (16, 4) and the second window (19, 2) share column 19, which is why a
        // digit there widens the minute and also starts the second.
        const auto first = column_number(line, 2, 2), second_field = column_number(line, 5, 2),
                   year = column_number(line, 8, 4), hour = column_number(line, 13, 2),
                   minute = column_number(line, 16, 4), second = column_number(line, 19, 2);
        // read_line_fields must fail exactly when any single window fails. An example is an
        // exponent such as 9E9 that overflows 16 bits.
        const bool all = first && second_field && year && hour && minute && second;
        ASSERT_EQ(got.has_value(), all) << line;
        if (!all)
            continue;
        ASSERT_EQ(got->first, *first) << line;
        ASSERT_EQ(got->second_field, *second_field) << line;
        ASSERT_EQ(got->year, *year) << line;
        ASSERT_EQ(got->hour, *hour) << line;
        ASSERT_EQ(got->minute, *minute) << line;
        ASSERT_EQ(got->second, *second) << line;
    }
}

// Column 22 decides. A colon there makes a record line whose payload is everything after it,
// possibly empty. Anything else, or a line shorter than 22 characters, is an event line.
TEST(ColumnLogLine, RecordOrEventByColumn22)
{
    const std::string st = stamp(3, 12, 2024, 10, 5, 30);
    struct row {
        std::string line;
        bool record;
        std::string payload;
    };
    const std::vector<row> rows = {
        {st + ":0012", true, "0012"},
        {st + ":", true, ""},
        {st + " Power on", false, ""},
        {st, false, ""},  // 21 columns
        {"", false, ""},
        {"abc", false, ""},
        {std::string(21, ' ') + ":81", true, "81"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(is_record_line(r.line), r.record);
        if (r.record) {
            EXPECT_EQ(record_payload(r.line), r.payload);
        }
    }
}

// Valid means hour 0-23 and minute and second 0-59. The rows probe each bound plus a minute of
// 599, as a widened minute window can produce.
TEST(ColumnLogLine, TimeOfDayRange)
{
    struct row {
        int hour, minute, second;
        bool valid;
    };
    for (const row& r : std::vector<row>{{0, 0, 0, true},
                                         {23, 59, 59, true},
                                         {24, 0, 0, false},
                                         {10, 60, 0, false},
                                         {10, 0, 60, false},
                                         {-1, 0, 0, false},
                                         {10, 599, 5, false}}) {
        line_fields f{1,
                      1,
                      2024,
                      static_cast<std::int16_t>(r.hour),
                      static_cast<std::int16_t>(r.minute),
                      static_cast<std::int16_t>(r.second)};
        EXPECT_EQ(time_of_day_valid(f), r.valid) << r.hour << ":" << r.minute << ":" << r.second;
    }
}

TEST(ColumnLogLine, DateTextAndOrder)
{
    // The second argument is printed first and the third last. Each number is preceded by a blank,
    // or by its minus sign when negative, as the second call shows.
    EXPECT_EQ(make_date_text(12, 3, 2024), QStringLiteral(" 3/ 12/ 2024"));
    EXPECT_EQ(make_date_text(-1, 0, 99), QStringLiteral(" 0/-1/ 99"));

    struct row {
        date_order order;
        bool swap;
        QDate expected;
    };
    // The line holds 12.03.2024: first field 12, second 3.
    const line_fields f{12, 3, 2024, 0, 0, 0};
    // The date order decides which line field is the day. Passing swap = true flips that choice,
    // so day_first with swap gives the same date as month_first without it: 12 and 3 become 3
    // December.
    for (const row& r : std::vector<row>{{date_order::day_first, false, QDate(2024, 3, 12)},
                                         {date_order::day_first, true, QDate(2024, 12, 3)},
                                         {date_order::month_first, false, QDate(2024, 12, 3)},
                                         {date_order::month_first, true, QDate(2024, 3, 12)}}) {
        pinned_date_order pin(r.order);
        const auto d = line_date(f, r.swap);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(*d, r.expected);
    }
    // Fields that form no calendar date, such as 31 February or all zeros, give nullopt rather
    // than a clamped date.
    pinned_date_order pin(date_order::day_first);
    EXPECT_FALSE(line_date(line_fields{31, 2, 2024, 0, 0, 0}, false).has_value());
    EXPECT_FALSE(line_date(line_fields{0, 0, 0, 0, 0, 0}, false).has_value());
}

TEST(ColumnLogLine, XIsTheMomentHundredYearsEarlier)
{
    struct row {
        QDateTime moment;
    };
    for (const QDateTime& m :
         {QDateTime(QDate(2024, 3, 12), QTime(10, 5, 30)), QDateTime(QDate(2000, 3, 1), QTime(0, 0, 0)),
          QDateTime(QDate(2100, 2, 28), QTime(23, 59, 59)), QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0))}) {
        // record_x takes a day offset, whole seconds of the day and a fraction of a second.
        // Converting back with from_serial must give the same wall time one hundred years earlier,
        // including the leap day 2024-02-29 and the century boundaries 2000 and 2100.
        const double x = record_x(record_day_offset(m.date()), m.time().msecsSinceStartOfDay() / 1000, 0);
        EXPECT_EQ(from_serial(x), m.addYears(-100)) << m.toString().toStdString();
    }
    // Lines of a group are spread over their second.
    const double x0 = record_x(record_day_offset(QDate(2024, 3, 12)), 36000, 0);
    // Here x counts days. A third argument of 1/16 therefore moves x by (1/16)/86400, and
    // multiplying the difference by 86400 recovers 1/16 of a second.
    const double x1 = record_x(record_day_offset(QDate(2024, 3, 12)), 36000, 1.0 / 16);
    EXPECT_NEAR((x1 - x0) * 86400, 1.0 / 16, 1e-6);
}

TEST(HexToSigned, Vectors)
{
    struct row {
        const char* text;
        int digits;
        std::optional<std::int32_t> expected;
    };
    // With 2 or 4 digits a set top bit means negative: "80" gives -128 and "FF9C" gives -100. With
    // 3 digits "FFF" stays 4095. Shorter text reads as it is ("F" gives 15, "" gives 0). Non-hex
    // characters, blanks and signs fail, and so does "12345" for 4 digits.
    const std::vector<row> rows = {
        {"7F", 2, 127},
        {"80", 2, -128},
        {"FF", 2, -1},
        {"00", 2, 0},
        {"7FFF", 4, 32767},
        {"8000", 4, -32768},
        {"FFFF", 4, -1},
        {"FF9C", 4, -100},
        {"FFF", 3, 4095},
        {"FFFF", 3, 65535},
        {"ff9c", 4, -100},
        {"", 4, 0},
        {"F", 2, 15},
        {"1FF", 2, 255},
        {"G1", 2, std::nullopt},
        {"12 4", 4, std::nullopt},
        {"-1", 4, std::nullopt},
        {"12345", 4, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " / " + std::to_string(r.digits));
        EXPECT_EQ(hex_to_signed(r.text, r.digits), r.expected);
    }
    // hex_word reads a signed 16-bit word, so "8001" gives -32767. hex_masked keeps the low twelve
    // bits, so "F00A" gives 10.
    EXPECT_EQ(hex_word("8001"), std::optional<std::int16_t>(-32767));
    EXPECT_EQ(hex_masked("FFFF"), std::optional<std::int16_t>(0xFFF));
    EXPECT_EQ(hex_masked("F00A"), std::optional<std::int16_t>(10));
}

TEST(RecordCode, BothSystems)
{
    struct row {
        const char* payload;
        sensor_system system;
        record_kind kind;
        int sensor;
    };
    const auto R = sensor_system::rudlex;
    const auto Z = sensor_system::zentor;
    // Code 81 is a parameter record and 80 and 89 are ignored on both systems. Sensor code n names
    // sensor n + 1: rudlex accepts 00-0F (sensors 1-16) and zentor 00-05 (sensors 1-6). Larger
    // codes are ignored yet still carry n + 1, for example 1F gives 32 and, on rudlex, 82 gives
    // 131. A short or non-hex code is malformed.
    const std::vector<row> rows = {
        {"81", R, record_kind::parameters, 0}, {"81", Z, record_kind::parameters, 0},
        {"80", R, record_kind::ignored, 0},    {"80", Z, record_kind::ignored, 0},
        {"89", R, record_kind::ignored, 0},    {"89", Z, record_kind::ignored, 0},
        {"82", Z, record_kind::ignored, 0},    {"82", R, record_kind::ignored, 131},
        {"00", R, record_kind::sensor, 1},     {"00", Z, record_kind::sensor, 1},
        {"0F", R, record_kind::sensor, 16},    {"0f", R, record_kind::sensor, 16},
        {"05", Z, record_kind::sensor, 6},     {"06", Z, record_kind::ignored, 7},
        {"10", R, record_kind::ignored, 17},   {"1F", R, record_kind::ignored, 32},
        {"0G", R, record_kind::malformed, 0},  {"0G", Z, record_kind::malformed, 0},
        {" 1", R, record_kind::malformed, 0},  {"0", R, record_kind::malformed, 0},
        {"", Z, record_kind::malformed, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.payload) + (r.system == R ? " rudlex" : " zentor"));
        const record_code code = read_record_code(r.system, r.payload);
        EXPECT_EQ(code.kind, r.kind);
        // The sensor number is checked only for sensor records and for ignored rows that list a
        // number.
        if (r.kind == record_kind::sensor || r.sensor > 0) {
            EXPECT_EQ(code.sensor, r.sensor);
        }
    }
}

TEST(SensorRecord, RudlexValues)
{
    struct row {
        const char* name;
        std::string payload;
        bool ok;
        raw_values expected;
    };
    // Values 1, 2, 3, 5 and 6 are masked to twelve bits, and values 1, 3 and 6 are then divided by
    // 10 with halves rounded to even. For example 0xF0FF masks to 255, and 25.5 rounds to 26; 965
    // gives 96. Values 4, 7 and 8 are signed words, so 0xFFF6 gives -10.
    const std::vector<row> rows = {
        {"plain",
         rudlex_sensor_payload(1, {123, 45, 1000, 68, 20, 965, 683, 12}),
         true,
         {12, 45, 100, 68, 20, 96, 683, 12}},
        {"halves go to the even neighbour",
         rudlex_sensor_payload(1, {25, 0, 35, 0, 0, 45, 0, 0}),
         true,
         {2, 0, 4, 0, 0, 4, 0, 0}},
        {"masks keep twelve bits",
         rudlex_sensor_payload(1, {0xF0FF, 0xFFFF, 0x1064, 0, 0xA005, 0xF3E8, 0, 0}),
         true,
         {26, 0xFFF, 10, 0, 5, 100, 0, 0}},
        {"temperatures are two's complement",
         rudlex_sensor_payload(1, {0, 0, 0, 0xFFF6, 0, 0, 0x8000, 0xFFE7}),
         true,
         {0, 0, 0, -10, 0, 0, -32768, -25}},
        {"payload of 40 characters gives no temperatures 7 and 8",
         rudlex_sensor_payload(1, {10, 1, 10, 50, 3, 10, 700, 30}, true),
         true,
         {1, 1, 1, 50, 3, 1, 0, 0}},
        {"a partial field reads what is there", "000064012", true, {10, 0x12, 0, 0, 0, 0, 0, 0}},
        {"code only", "00", true, {}},
        {"non-hex value", "00006400G1", false, {}},
        {"non-hex temperature 7", rudlex_sensor_payload(1, {0, 0, 0, 0, 0, 0, 0, 0}).replace(40, 1, "X"), false, {}},
        {"unread positions 27-38 may hold anything",
         [] {
             // Twelve characters at indices 26-37 (positions 27-38) are overwritten. The decode
             // must ignore them and still return the same eight values.
             std::string p = rudlex_sensor_payload(1, {100, 2, 30, 40, 5, 60, 70, 80});
             p.replace(26, 12, "not read !!!");
             return p;
         }(),
         true,
         {10, 2, 3, 40, 5, 6, 70, 80}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        raw_values values{};
        EXPECT_EQ(decode_sensor_values(sensor_system::rudlex, r.payload, values), r.ok);
        if (r.ok) {
            EXPECT_EQ(values, r.expected);
        }
    }
}

TEST(SensorRecord, ZentorQuantities)
{
    struct row {
        const char* name;
        std::string payload;
        bool ok;
        std::array<double, 5> expected;
    };
    // Quantity 1 is a two-digit signed byte and quantities 2-5 are signed words. chart_value
    // divides quantities 2, 4 and 5 by 10 (655 gives 65.5, 0x8000 gives -3276.8) and leaves 1 and
    // 3 unscaled.
    const std::vector<row> rows = {
        {"plain", zentor_sensor_payload(2, {45, 655, 120, 97, 283}), true, {45, 65.5, 120, 9.7, 28.3}},
        {"signed fields",
         zentor_sensor_payload(1, {0x80, 0xFF9C, 0xFFFF, 0x8000, 0x7FFF}),
         true,
         {-128, -10.0, -1, -3276.8, 3276.7}},
        {"payload of 8 characters",
         "03"
         "7F"
         "0064",
         true,
         {127, 10.0, 0, 0, 0}},
        {"non-hex quantity",
         "03"
         "7F"
         "00Z4",
         false,
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        raw_values values{};
        ASSERT_EQ(decode_sensor_values(sensor_system::zentor, r.payload, values), r.ok);
        if (!r.ok)
            continue;
        // Quantities are numbered from 1 while raw_values is indexed from 0, hence q - 1.
        for (int q = 1; q <= 5; ++q)
            EXPECT_DOUBLE_EQ(chart_value(sensor_system::zentor, q, values[static_cast<std::size_t>(q - 1)]),
                             r.expected[static_cast<std::size_t>(q - 1)])
                << "quantity " << q;
    }
}

TEST(SensorRecord, WholePayloadsDecodeByTheFieldRules)
{
    // Whole payloads are decoded all fields at once; whatever byte stands in
    // a field, the result must be what the field-by-field rules give.
    std::mt19937 rng(9);
    // sizeof - 1 drops only the terminator, so the explicit embedded NUL stays in the pool of odd
    // bytes.
    static const char some[] = "Gg/:@`\x7F\x80\xFF\xC1\xE6 \0";
    const std::string odd(some, sizeof some - 1);
    const std::string hex_chars = "0123456789ABCDEFabcdef";
    // The spoiler overwrites up to three characters inside half-open index spans. Two in three
    // replacements are hex digits of either case and the rest are odd bytes. Each span must be
    // non-empty, or the modulo below divides by zero.
    auto spoil = [&](std::string& p, const std::vector<std::pair<int, int>>& spans) {
        for (int k = int(rng() % 4); k > 0; --k) {
            const auto& span = spans[rng() % spans.size()];
            const int pos = span.first + int(rng() % unsigned(span.second - span.first));
            p[static_cast<std::size_t>(pos)] =
                rng() % 3 == 0 ? odd[rng() % odd.size()] : hex_chars[rng() % hex_chars.size()];
        }
    };
    auto any_field = [&] { return int(rng() % 0x10000); };
    for (int round = 0; round < 20000; ++round) {
        std::string p = rudlex_sensor_payload(1, {any_field(), any_field(), any_field(), any_field(), any_field(),
                                                  any_field(), any_field(), any_field()});
        // Indices 2-25 hold values 1-6 and indices 38-45 hold temperatures 7 and 8 (positions
        // 39-46). The unread positions 27-38 are left alone.
        spoil(p, {{2, 26}, {38, 46}});
        raw_values whole{}, first_six{};
        const bool ok = decode_sensor_values(sensor_system::rudlex, p, whole);
        // Without positions 27 on, the field rules read values 1 to 6 alone.
        const bool six_ok = decode_sensor_values(sensor_system::rudlex, p.substr(0, 26), first_six);
        const auto t7 = hex_word(payload_field(p, 39, 4));
        const auto t8 = hex_word(payload_field(p, 43, 4));
        // The whole-payload decode must succeed exactly when all three field-rule reads succeed,
        // and then agree with each of them.
        ASSERT_EQ(ok, six_ok && t7 && t8) << p;
        if (!ok)
            continue;
        for (std::size_t v = 0; v < 6; ++v)
            ASSERT_EQ(whole[v], first_six[v]) << p << " value " << v + 1;
        ASSERT_EQ(whole[6], *t7) << p;
        ASSERT_EQ(whole[7], *t8) << p;
    }
    for (int round = 0; round < 20000; ++round) {
        std::string p =
            zentor_sensor_payload(1, {int(rng() % 0x100), any_field(), any_field(), any_field(), any_field()});
        spoil(p, {{2, 20}});
        raw_values whole{};
        const bool ok = decode_sensor_values(sensor_system::zentor, p, whole);
        // The zentor fields sit at 1-based positions 3 (two digits), then 5, 9, 13 and 17 (four
        // digits each), matching the spoiled index span 2-19.
        const auto q1 = hex_to_signed(payload_field(p, 3, 2), 2);
        std::array<std::optional<std::int16_t>, 4> q;
        for (int k = 0; k < 4; ++k)
            q[static_cast<std::size_t>(k)] = hex_word(payload_field(p, 5 + 4 * k, 4));
        ASSERT_EQ(ok, q1 && q[0] && q[1] && q[2] && q[3]) << p;
        if (!ok)
            continue;
        ASSERT_EQ(whole[0], *q1) << p;
        for (std::size_t k = 0; k < 4; ++k)
            ASSERT_EQ(whole[k + 1], *q[k]) << p << " quantity " << k + 2;
    }
}

TEST(ParameterRecord, RudlexFieldsInOrder)
{
    evaluator_parameters written = generated_parameters(sensor_system::rudlex, 12);
    // Negative values check that words 8000-FFFF round-trip as signed numbers.
    written.td_talminh = -200;  // 8000-FFFF read as negative numbers
    written.talmplevel2 = -1;
    const auto got = decode_parameter_record(sensor_system::rudlex, parameter_payload(sensor_system::rudlex, written),
                                             evaluator_parameters{});
    ASSERT_TRUE(got.has_value());
    evaluator_parameters expected = written;
    // A successful decode also sets eva_para_valid, which the written parameters do not carry.
    expected.eva_para_valid = vb_true;
    EXPECT_EQ(*got, expected);

    // The masked fields keep twelve bits.
    std::string payload = parameter_payload(sensor_system::rudlex, written);
    // Index 46 is payload position 47. almlevel keeps twelve bits, so "F046" reads as 0x046. The
    // two-character sensor count "F3" already fits in twelve bits and stays 0xF3.
    payload.replace(46, 4, "F046");  // almlevel at 47-50
    payload.replace(44, 2, "F3");    // eva_nrsens at 45-46
    const auto masked = decode_parameter_record(sensor_system::rudlex, payload, evaluator_parameters{});
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->almlevel, 0x046);
    EXPECT_EQ(masked->eva_nrsens, 0xF3);
}

TEST(ParameterRecord, ZentorFieldsLeaveTheOthers)
{
    const evaluator_parameters written = generated_parameters(sensor_system::zentor, 4);
    evaluator_parameters current;
    current.trsdirty = 7;
    current.td_ena = 1;
    // A zentor record carries only some of the fields. Fields it lacks, like trsdirty and td_ena
    // here, are taken from the current parameters passed in.
    const auto got =
        decode_parameter_record(sensor_system::zentor, parameter_payload(sensor_system::zentor, written), current);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->eva_idcode, QStringLiteral("07K19"));
    EXPECT_EQ(got->eva_ver, QStringLiteral("ZE 2.03 2022 "));
    EXPECT_EQ(got->eva_snr, QStringLiteral("Z0004711"));
    EXPECT_EQ(got->eva_nrsens, 4);
    EXPECT_EQ(got->almlevel, 80);
    EXPECT_EQ(got->malarmlevel2, 0);
    EXPECT_EQ(got->alm2sensor, 2);
    EXPECT_EQ(got->talmlevel2, -50);
    EXPECT_EQ(got->talmplevel2, 1000);
    EXPECT_EQ(got->trsdirty, 7);
    EXPECT_EQ(got->td_ena, 1);
}

TEST(ParameterRecord, FailingRecordChangesNothing)
{
    struct row {
        const char* name;
        sensor_system system;
        int position;  // payload position of the broken character
    };
    for (const row& r : std::vector<row>{{"rudlex sensor count", sensor_system::rudlex, 45},
                                         {"rudlex last field", sensor_system::rudlex, 118},
                                         {"rudlex middle field", sensor_system::rudlex, 80},
                                         {"zentor sensor count", sensor_system::zentor, 46},
                                         {"zentor last field", sensor_system::zentor, 78}}) {
        SCOPED_TRACE(r.name);
        std::string payload = parameter_payload(r.system, generated_parameters(r.system, 6));
        // Positions are 1-based, so the broken character goes at index position - 1. A single bad
        // field anywhere makes the whole decode return nullopt rather than a partly filled result.
        payload[static_cast<std::size_t>(r.position - 1)] = 'Z';
        EXPECT_FALSE(decode_parameter_record(r.system, payload, evaluator_parameters{}).has_value());
    }
    // A short record reads missing fields as 0 and still counts.
    const auto short_record = decode_parameter_record(sensor_system::rudlex, "8105R12", evaluator_parameters{});
    ASSERT_TRUE(short_record.has_value());
    EXPECT_EQ(short_record->eva_idcode, QStringLiteral("05R12"));
    EXPECT_EQ(short_record->eva_nrsens, 0);
}

TEST(EventText, Windows1252)
{
    // The literal is split after \xB0 so that "C" is not read as another hex digit of the escape.
    // Bytes 0xB0, 0x80 and 0x9C decode to °, € and œ as Windows-1252 defines them.
    EXPECT_EQ(from_ansi("Temp 85\xB0"
                        "C \x80 \x9C"),
              QString::fromUtf8("Temp 85°C € œ"));
    const std::string with_nul("a\0b", 3);
    // An embedded NUL is kept as a character, so three bytes give three characters.
    EXPECT_EQ(from_ansi(with_nul).size(), 3);
    // 0x81 has no Windows-1252 character and comes out as code point 0x81.
    EXPECT_EQ(from_ansi("\x81\x8D").at(0).unicode(), 0x81);
}
