// Hostile files through the Varnox reader: each loads to its end (also when
// the file is deleted or cut short while it loads), draws the rows a correct
// reader draws, and never holds memory out of proportion to its size.
#include "tests/logs/varnox_hostile_logs.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <malloc.h>
#include <unistd.h>

using namespace varnox_test;

namespace {

// The address sanitizer keeps freed memory in quarantine: resident memory
// then says nothing about the reader, so only the rows are checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_measured = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool memory_measured = false;
#else
constexpr bool memory_measured = true;
#endif
#else
constexpr bool memory_measured = true;
#endif

// Resident memory of the process now, in bytes.
std::int64_t resident_bytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * std::int64_t(sysconf(_SC_PAGESIZE));
}

// The highest resident memory above the level at its start, sampled on a
// thread of its own while the load runs.
class resident_peak {
public:
    // Freed memory goes back to the system first, so the start is the true level.
    resident_peak() : base_((malloc_trim(0), resident_bytes())), peak_(base_)
    {
        sampler_ = std::thread([this] {
            while (!stop_) {
                const std::int64_t now = resident_bytes();
                if (now > peak_)
                    peak_ = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~resident_peak() { stop(); }
    // Megabytes above the start.
    double stop()
    {
        if (!stop_.exchange(true))
            sampler_.join();
        const std::int64_t now = resident_bytes();
        if (now > peak_)
            peak_ = now;
        return double(peak_ - base_) / (1024.0 * 1024.0);
    }

private:
    std::int64_t base_;
    std::atomic<std::int64_t> peak_;
    std::atomic<bool> stop_{false};
    std::thread sampler_;
};

// What the viewer does between two steps of a load.
enum class meanwhile { nothing, file_deleted, file_cut_short };

TEST(HostileFiles, EachLoadsToItsEndWithBoundedMemoryAndTheRightRows)
{
    set_date_order_override(date_order::day_first);
    QTemporaryDir dir;
    std::vector<hostile_log> logs = hostile_logs(false);
    // The 100 MB line of the goal: one line a reader must not choke on.
    logs.push_back(
        {"single line of 100 MB", 100'000'000, [](const QString& p) { return write_single_line(p, 100'000'000); }, 0});
    struct run_case {
        const hostile_log* log;
        meanwhile what;
        int rows;
    };
    std::vector<run_case> runs;
    for (const hostile_log& l : logs)
        runs.push_back({&l, meanwhile::nothing, l.rows});
    // Deleted while loading: the open file is still read to its end.
    log_options day;
    day.seconds = 30000;
    const hostile_log generated{"generated day", 7'000'000, [&day](const QString& p) { return write_log(p, day); },
                                30000};
    runs.push_back({&generated, meanwhile::nothing, 30000});
    runs.push_back({&generated, meanwhile::file_deleted, 30000});
    // Cut short while loading: the load ends where the file now ends.
    runs.push_back({&generated, meanwhile::file_cut_short, -1});

    for (const run_case& run : runs) {
        const QString path = dir.filePath(QStringLiteral("20240301Va_hostile.xlg"));
        ASSERT_TRUE(run.log->write(path)) << run.log->name;
        const double megabytes = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        int rows = 0, refused = 0;
        double peak = 0;
        load_result result;
        {
            varnox_log log;
            strip_chart_model chart;
            varnox_reader_host host;
            tagged_reader reader(log, chart, host);
            resident_peak memory;
            ASSERT_EQ(reader.begin_load(path), load_result::loaded) << run.log->name;
            int steps = 0;
            while (reader.step(step_budget{0, 1 << 20}) == load_status::reading) {
                if (++steps != 2)
                    continue;
                if (run.what == meanwhile::file_deleted) {
                    ASSERT_TRUE(QFile::remove(path));
                } else if (run.what == meanwhile::file_cut_short) {
                    ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
                }
            }
            result = reader.result();
            peak = memory.stop();
            rows = chart.RowCount();
            refused = reader.elements().refused();
        }
        QFile::remove(path);
        EXPECT_EQ(result, load_result::loaded) << run.log->name;
        if (run.rows >= 0)
            EXPECT_EQ(rows, run.rows) << run.log->name;
        else
            EXPECT_LT(rows, 30000) << run.log->name;
        // The goal for any file: under four times its size plus 100 MB.
        if (memory_measured) {
            EXPECT_LT(peak, 4 * megabytes + 100) << run.log->name << ": " << peak << " MB for " << megabytes << " MB";
        }
        std::printf("%-32s %8.1f MB file %8.1f MB peak %6d rows %5d refused\n", run.log->name, megabytes, peak, rows,
                    refused);
    }
    set_date_order_override(std::nullopt);
}

TEST(HostileFiles, TooLargeDefinitionsAndRecordsAreRefusedAndCounted)
{
    reader_bench b;
    QByteArray wide_definition = "<LINEAR>T0";
    for (int i = 0; i < 4096; ++i)
        wide_definition += " T1";
    QByteArray wide_polar = "<REC2>10:00:00";
    for (int i = 0; i < 4096; ++i)
        wide_polar += " 1";
    QByteArray log = structure();
    log.replace("</STRUCTURE>",
                "<REC8>\r\n" + wide_definition + "</LINEAR>\r\n</REC8>\r\n<REC9>\r\n<LINEAR>T0 T1</LINEAR>\r\n</REC9>\r\n"
                "</STRUCTURE>");
    log += "<DATA>\r\n<REC8>10:00:00 1</REC8>\r\n" + wide_polar + "</REC2>\r\n<REC9>10:00:01 5</REC9>\r\n"
           "<REC1>11:00:00 750 31</REC1>\r\n</DATA>\r\n";
    EXPECT_EQ(b.load(log), load_result::loaded);
    EXPECT_EQ(b.reader.elements().refused(), 2);
    EXPECT_FALSE(b.log.parser.record_kinds.contains("REC8"));
    EXPECT_TRUE(b.log.parser.record_kinds.contains("REC9"));  // the rest is read as usual
    EXPECT_EQ(b.chart.RowCount(), 2);
    // The wide polar record sets no hour index; the next record of hour 10 does.
    EXPECT_NE(b.log.hour_index[10], 0);
    EXPECT_TRUE(b.traces.contains("Parser, line 29: REC8 refused: more than 4096 fields"))
        << b.traces.lines().join('\n').toStdString();
    EXPECT_TRUE(b.traces.contains("Parser, line 37: REC2 refused: more than 4096 values"));
    EXPECT_EQ(b.host.progress.last(), "100 % (2 definitions or records refused: too large)");

    // At the bound itself nothing is refused.
    reader_bench c;
    QByteArray fits = structure();
    QByteArray fields = "T0";
    for (int i = 1; i < 4096; ++i)
        fields += " T1";
    fits.replace("</STRUCTURE>", "<REC8>\r\n<LINEAR>" + fields + "</LINEAR>\r\n</REC8>\r\n</STRUCTURE>");
    EXPECT_EQ(c.load(fits + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>"})), load_result::loaded);
    EXPECT_EQ(c.reader.elements().refused(), 0);
    EXPECT_EQ(c.host.progress.last(), "100 %");
}

TEST(HostileFiles, CountsOfDefinitionsAreBounded)
{
    reader_bench b;
    ASSERT_TRUE(write_many_definitions(b.dir.filePath("20240301Va_defs.xlg"), 5000));
    EXPECT_EQ(b.reader.open_logfile(b.dir.filePath("20240301Va_defs.xlg")), load_result::loaded);
    EXPECT_EQ(b.log.parser.tag_defs.count(), 4096);
    EXPECT_EQ(b.log.parser.record_kinds.count(), 4096);
    EXPECT_EQ(b.chart.RowCount(), 1);
    // 5000 tags and 5000 definitions were written; after T0, T1 and REC2,
    // 4094 tags and 4095 definitions fit.
    EXPECT_EQ(b.reader.elements().refused(), (5000 - 4094) + (5000 - 4095));

    reader_bench c;
    QByteArray log = structure() + "<DATA>\r\n";
    for (int i = 0; i < 5; ++i)
        log += "<!-- c -->\r\n";
    EXPECT_EQ(c.load(log + "</DATA>\r\n"), load_result::loaded);
    EXPECT_EQ(c.log.parser.comment_list.size(), 5);
}

}  // namespace
