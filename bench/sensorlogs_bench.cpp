// Reading a Rudlex log into the chart model against a plain read of the same
// file split into lines.
//
//   sensorlogs_bench [--hours H] [--sensors N] [--runs R] [--keep FILE] [--row-limit]
//
// --row-limit generates a log long enough to reach the chart's row limit of
// 21,000,000 rows (about 3 GB on disk) and reads it once.
#include "instruments/strip_chart_model.h"
#include "log_generator.h"
#include "platform/date_time.h"
#include "platform/line_reader.h"
#include "sensorlogs/column_log_reader.h"
#include "sensorlogs/reader_summary.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

using namespace lumetrix;
using clock_type = std::chrono::steady_clock;

namespace {

struct quiet_host : reader_host {
    sensor_flags checked{};
    std::int64_t event_chars = 0;
    quiet_host() { checked.fill(true); }
    void read_controls(reader_controls& c) override
    {
        c.sensor_checked = checked;
        c.stop_loading = false;
        c.swap_day_month = false;
    }
    void append_event_text(const QString& text) override { event_chars += text.size(); }
};

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

std::size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

long rss_kib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// The physical limit: the same line reader the log reader uses, nothing else.
double plain_line_read(const QString& path, std::int64_t& lines)
{
    line_reader reader(column_log_reader::max_line_bytes);
    reader.open(path);
    std::string_view line;
    std::uint64_t checksum = 0;
    lines = 0;
    const auto start = clock_type::now();
    while (reader.read_line(line)) {
        checksum += line.size();
        ++lines;
    }
    const double t = seconds_since(start);
    if (checksum == 0)
        std::printf("(empty)\n");
    return t;
}

// A raw read with memchr: what any line split costs at least.
double raw_split_read(const QString& path, std::int64_t& lines)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    std::vector<char> buffer(1 << 20);
    lines = 0;
    const auto start = clock_type::now();
    for (;;) {
        const qint64 got = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (got <= 0)
            break;
        const char* p = buffer.data();
        const char* end = p + got;
        while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr) {
            ++lines;
            ++p;
        }
    }
    return seconds_since(start);
}

struct chart_run {
    double seconds = 0;
    reader_summary summary;
    int rows = 0;
    std::size_t heap_bytes = 0;
};

chart_run chart_read(const QString& path, bool chart_values)
{
    chart_run run;
    const std::size_t heap_before = heap_in_use();
    {
        strip_chart_model chart;
        quiet_host host;
        channel_layout layout;
        evaluator_parameters eva;
        std::int16_t max_sensors_read = 0;
        reader_options options;
        options.eva = &eva;
        options.max_nrsens = &max_sensors_read;
        column_log_reader reader(sensor_system::rudlex, chart, host, options);
        value_flags values{};
        values.fill(chart_values);  // a load charts every value (7 and 8 are hidden afterwards)
        values[0] = false;
        std::array<std::int32_t, 16> colours{};
        const auto start = clock_type::now();
        if (!reader.prepare(path, values, host.checked, colours, layout)) {
            std::printf("cannot open %s\n", qPrintable(path));
            return run;
        }
        run.summary = reader.read();
        run.seconds = seconds_since(start);
        run.rows = chart.RowCount();
        run.heap_bytes = heap_in_use() - heap_before;
    }
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    set_date_order_override(date_order::day_first);
    double hours = 24;
    int sensors = 16;
    int runs = 3;
    QString keep;
    bool row_limit = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--hours" && i + 1 < argc)
            hours = std::atof(argv[++i]);
        else if (a == "--sensors" && i + 1 < argc)
            sensors = std::atoi(argv[++i]);
        else if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--keep" && i + 1 < argc)
            keep = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--row-limit")
            row_limit = true;
    }
    if (row_limit) {
        // The big-file rule keeps about half of the lines: 21,000,000 rows need
        // some 42,000,000 lines.
        hours = 42'500'000.0 / (sensors * 3600.0);
        runs = 1;
    }

    QTemporaryDir dir;
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("20240312Ru_bench.rlg")) : keep;
    testlog::log_options o;
    o.system = sensor_system::rudlex;
    o.sensors = sensors;
    o.seconds = static_cast<int>(hours * 3600);
    o.event_every_seconds = 600;
    if (!QFileInfo::exists(path) || keep.isEmpty()) {
        const auto start = clock_type::now();
        if (!testlog::write_log(path, o)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("generated %s in %.1f s\n", qPrintable(path), seconds_since(start));
    }
    const double mb = static_cast<double>(QFileInfo(path).size()) / 1e6;
    std::printf("log: %.1f hours, %d sensors, %.1f MB\n", hours, sensors, mb);

    double best_plain = 1e30, best_raw = 1e30, best_chart = 1e30, best_rows_only = 1e30;
    std::int64_t plain_lines = 0, raw_lines = 0;
    chart_run last;
    for (int r = 0; r < runs; ++r) {
        best_raw = std::min(best_raw, raw_split_read(path, raw_lines));
        best_plain = std::min(best_plain, plain_line_read(path, plain_lines));
        best_rows_only = std::min(best_rows_only, chart_read(path, false).seconds);
        last = chart_read(path, true);
        best_chart = std::min(best_chart, last.seconds);
    }
    std::printf("lines: %lld (raw split %lld)\n", static_cast<long long>(plain_lines),
                static_cast<long long>(raw_lines));
    std::printf("raw read + memchr split : %8.1f MB/s (%.3f s)\n", mb / best_raw, best_raw);
    std::printf("plain line read         : %8.1f MB/s (%.3f s)\n", mb / best_plain, best_plain);
    std::printf("reader into chart model : %8.1f MB/s (%.3f s)\n", mb / best_chart, best_chart);
    std::printf("  same, no value charted: %8.1f MB/s (%.3f s; rows only, no SetChannelValue)\n", mb / best_rows_only,
                best_rows_only);
    std::printf("ratio chart / plain     : %8.2f x slower\n", best_chart / best_plain);
    std::printf("rows: %d, added %lld (big-file rule %s), malformed %lld, event lines %lld, rows refused %lld\n", last.rows, static_cast<long long>(last.summary.rows_added),
                last.summary.big_file ? "on" : "off", static_cast<long long>(last.summary.malformed_lines),
                static_cast<long long>(last.summary.event_lines), static_cast<long long>(last.summary.rows_refused));
    if (last.rows > 0)
        std::printf("chart memory: %.1f MB heap, %.1f bytes per row (8 values charted)\n",
                    static_cast<double>(last.heap_bytes) / 1e6,
                    static_cast<double>(last.heap_bytes) / last.rows);
    std::printf("peak resident: %.1f MB\n", static_cast<double>(rss_kib("VmHWM:")) / 1024.0);
    return 0;
}
