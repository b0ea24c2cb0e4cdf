/*
 * Checks the date helpers against fixed values. to_serial counts days from 30 December 1899, with
 * the time of day as a fraction of a day. from_serial turns a serial back into a QDateTime and
 * gives an invalid one for NaN or huge input. format_serial applies the program's format codes.
 * system_date parses slash-separated dates in the day/month order set through an override, and
 * each case pins that order through a scoped guard.
 */
#include "platform/date_time.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {
// Pins the day/month order for as long as it lives. The destructor passes std::nullopt to clear
// the override, so an ASSERT that leaves the loop early still drops the pinned order.
struct order_guard {
    explicit order_guard(date_order o) { set_date_order_override(o); }
    ~order_guard() { set_date_order_override(std::nullopt); }
};
}  // namespace

TEST(DateSerial, CountsDaysFrom30December1899)
{
    EXPECT_DOUBLE_EQ(to_serial(QDate(1899, 12, 30)), 0.0);
    // 31 December 1899 is day 1, so 1 January 1900 is day 2.
    EXPECT_DOUBLE_EQ(to_serial(QDate(1900, 1, 1)), 2.0);
    EXPECT_DOUBLE_EQ(to_serial(QDate(2024, 3, 1)), 45352.0);
    // Noon adds half a day: 45352 + 12/24 = 45352.5.
    EXPECT_DOUBLE_EQ(to_serial(QDate(2024, 3, 1), QTime(12, 0)), 45352.5);
    // Before day zero the time of day moves the value further from zero. Day -1 with 06:00 (0.25
    // of a day) is written -1.25, not -0.75.
    EXPECT_DOUBLE_EQ(to_serial(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
}

TEST(DateSerial, RoundTripsToTheMillisecond)
{
    const QDateTime dt(QDate(2024, 2, 29), QTime(23, 59, 59, 800));
    // 800 ms must survive the trip, so the fraction has to resolve to the millisecond.
    EXPECT_EQ(from_serial(to_serial(dt)), dt);
    EXPECT_EQ(from_serial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_FALSE(from_serial(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(from_serial(1e300).isValid());
}

TEST(FormatSerial, UsesTheProgramsFormatCodes)
{
    const double x = to_serial(QDateTime(QDate(2024, 3, 1), QTime(7, 5, 9)));
    EXPECT_EQ(format_serial(x, QStringLiteral("hh:nn:ss")), QStringLiteral("07:05:09"));
    EXPECT_EQ(format_serial(x, QStringLiteral("d/m hh:nn:ss")), QStringLiteral("1/3 07:05:09"));
    EXPECT_EQ(format_serial(x, QStringLiteral("dd/mm/yyyy")), QStringLiteral("01/03/2024"));
    // Minutes are "nn". Here "mm" prints the month (03) in the middle field.
    EXPECT_EQ(format_serial(x, QStringLiteral("hh:mm:ss")), QStringLiteral("07:03:09"));  // mm is the month
}

// A default-constructed expected date means system_date must return an empty optional.
struct date_case {
    const char* text;
    date_order order;
    QDate expected;  // invalid = rejected
};

TEST(SystemDate, FollowsTheDayMonthOrderAndRejectsInvalidDates)
{
    // A blank after a slash is accepted. Day 99, month 13, 29 February 2023 and day 00 are
    // refused. Two-digit years read 24 as 2024 and 95 as 1995. Two fields, four fields, letters,
    // empty fields and a minus sign are refused.
    const date_case cases[] = {
        {"01/03/2024", date_order::day_first, QDate(2024, 3, 1)},
        {"01/03/2024", date_order::month_first, QDate(2024, 1, 3)},
        {" 3/ 12/ 2024", date_order::day_first, QDate(2024, 12, 3)},
        {" 3/ 12/ 2024", date_order::month_first, QDate(2024, 3, 12)},
        {"99/13/2024", date_order::day_first, QDate()},
        {"29/02/2023", date_order::day_first, QDate()},
        {"29/02/2024", date_order::day_first, QDate(2024, 2, 29)},
        {"00/01/2024", date_order::day_first, QDate()},
        {"1/2/24", date_order::day_first, QDate(2024, 2, 1)},
        {"1/2/95", date_order::day_first, QDate(1995, 2, 1)},
        {"1/2", date_order::day_first, QDate()},
        {"a/2/2024", date_order::day_first, QDate()},
        {"1/2/2024/5", date_order::day_first, QDate()},
        {"//", date_order::day_first, QDate()},
        {"-1/2/2024", date_order::day_first, QDate()},
    };
    for (const date_case& c : cases) {
        order_guard guard(c.order);
        const auto got = system_date(QString::fromLatin1(c.text));
        if (c.expected.isValid()) {
            // ASSERT ends the test here, so *got on the next line is never applied to an empty
            // optional.
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, c.expected) << c.text;
        } else {
            EXPECT_FALSE(got.has_value()) << c.text;
        }
    }
}
