/*
 * Checks the helpers that read log file names: get_filename keeps what follows the last slash,
 * backslash or drive colon, and get_filedate reads a date from the name's first eight digits in
 * the order pinned by set_date_order_override. Each row of log_kinds must also be found again from
 * its system.
 */
#include "app/log_kinds.h"
#include "app/log_names.h"
#include "platform/date_time.h"

#include <gtest/gtest.h>

using namespace lumetrix;

TEST(LogNames, FileNamePart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\a\\b.xlg", "b.xlg"},   {"C:b.xlg", "b.xlg"}, {"b.xlg", "b.xlg"}, {"/var/log/b.xlg", "b.xlg"},
        {"C:\\a/b\\c.xlg", "c.xlg"}, {"dir/", ""},         {"", ""},
    };
    for (auto [path, name] : cases)
        EXPECT_EQ(get_filename(QString::fromLatin1(path)), QString::fromLatin1(name)) << path;
}

TEST(LogNames, FileDateFollowsTheDayMonthOrder)
{
    set_date_order_override(date_order::day_first);
    // Under day-first the digits "0301" give 1 March 2024; under month-first below, the same
    // digits give 3 January.
    EXPECT_EQ(get_filedate(QStringLiteral("20240301Va_u1.xlg")), std::optional<double>(to_serial(QDate(2024, 3, 1))));
    // Here "13" falls on the month, so no date comes out.
    EXPECT_EQ(get_filedate(QStringLiteral("20241399Va.xlg")), std::nullopt);
    EXPECT_EQ(get_filedate(QStringLiteral("2024")), std::nullopt);
    EXPECT_EQ(get_filedate(QStringLiteral("abcdefghVa.xlg")), std::nullopt);
    set_date_order_override(date_order::month_first);
    EXPECT_EQ(get_filedate(QStringLiteral("20240301Va_u1.xlg")), std::optional<double>(to_serial(QDate(2024, 1, 3))));
    // 13th "month" under month-first: no date
    EXPECT_EQ(get_filedate(QStringLiteral("20240313Va_u1.xlg")), std::nullopt);
    set_date_order_override(std::nullopt);
}

TEST(LogKinds, EachSystemFindsItsRowAndItsDialogOffersItsExtension)
{
    for (const log_kind& kind : log_kinds) {
        // Comparing addresses requires log_kind_of to return the row in log_kinds itself.
        EXPECT_EQ(&log_kind_of(kind.system), &kind) << kind.ext.toStdString();
        EXPECT_TRUE(kind.dialog_filter.startsWith(kind.description + QStringLiteral("file (*.") + kind.ext
                                                  + QStringLiteral(")|*.") + kind.ext + QLatin1Char('|')))
            << kind.dialog_filter.toStdString();
    }
}
