// The column-log readers over files no logger writes: what each leaves on the
// chart and the most heap it takes while it reads.
#include "reader_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>

using namespace lumetrix;
using namespace lumetrix::testlog;

namespace {

// One mebibyte, 1 << 20 = 1,048,576 bytes; being std::int64_t, products such as 100 * MiB stay
// 64-bit.
constexpr std::int64_t MiB = 1 << 20;

// Heap bytes the allocator has handed out: ordinary chunks (uordblks) plus mmapped blocks
// (hblkhd), which take large single allocations. Only the difference of two readings is used, so
// whatever was allocated before a read cancels out.
std::int64_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Writes `total` bytes made by `fill` in pieces, so no test holds a whole file.
bool write_pieces(const QString& path, std::int64_t total, const std::function<void(std::string&)>& fill)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    std::string piece;
    for (std::int64_t written = 0; written < total;) {
        piece.clear();
        fill(piece);
        // The last piece is cut to what is left, so the file is exactly total bytes; 100 MiB in 64
        // KiB pieces is 1,600 whole pieces. fill must append at least one byte, since written
        // grows only by the piece's size.
        const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(piece.size()), total - written);
        if (file.write(piece.data(), n) != n)
            return false;
        written += n;
    }
    return true;
}

struct hostile_file {
    const char* name;
    std::function<bool(const QString&)> write;
    // Runs between the first and the second step.
    std::function<void(const QString&)> after_first_step;
    std::int64_t rows;  // -1: fewer than the whole log's rows, but some
    // Ceiling, in MiB, on the heap growth seen while the file is read.
    std::int64_t max_heap_mib;
};

struct outcome {
    reader_summary summary;
    int rows = 0;
    std::int64_t peak_heap = 0;
    // Length of all event text handed to the host, in QString characters.
    qsizetype event_chars = 0;
};

outcome read_hostile(sensor_system system, const QString& path, const hostile_file& file)
{
    outcome out;
    strip_chart_model chart;
    scripted_host host;
    channel_layout layout;
    own_parameters parameters;
    const reader_options options = parameters.isolated_options();
    // Baseline taken after the chart, host and parameters exist, so only the reader and what it
    // adds is measured.
    const std::int64_t before = heap_in_use();
    {
        // The reader lives in this block so it is destroyed before the chart's rows and the host's
        // events are counted.
        column_log_reader reader(system, chart, host, options);
        value_flags values{};
        values.fill(true);
        EXPECT_TRUE(reader.prepare(path, values, host.controls.sensor_checked, {}, layout));
        int steps = 0;
        // Small steps, so the peak is seen while the load runs.
        while (reader.step(2000) == load_status::reading) {
            out.peak_heap = std::max(out.peak_heap, heap_in_use() - before);
            // The hook runs once, after the first step returns reading; a file read in a single
            // step never gets it.
            if (++steps == 1 && file.after_first_step)
                file.after_first_step(path);
        }
        // One more sample after the last step, which the loop body does not see.
        out.peak_heap = std::max(out.peak_heap, heap_in_use() - before);
        out.summary = reader.summary();
    }
    out.rows = chart.RowCount();
    out.event_chars = host.events.size();
    return out;
}

std::uint32_t next_random(std::uint32_t& seed)
{
    // Linear congruential step, modulo 2^32 by unsigned wrap-around; dropping the low 8 bits keeps
    // the better-mixed high bits. A fixed seed makes every run write the same bytes.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

}  // namespace

TEST(HostileFiles, EachReaderStaysBoundedAndKeepsWhatIsReadable)
{
    // Day-first dates hold for every case and are cleared at the end of the test.
    set_date_order_override(date_order::day_first);
    log_options hour;
    hour.sensors = 16;
    hour.seconds = 3600;
    hour.event_every_seconds = 600;
    // 16 sensors over 3600 seconds gives 57,600 rows for a whole hour log.
    const std::int64_t hour_rows = 16 * 3600;
    const hostile_file files[] = {
        {"50 MB of random bytes",
         [](const QString& path) {
             std::uint32_t seed = 5;
             // 4096 random bytes per piece; the char cast keeps bits 8 to 15 of the seed. 50 MiB
             // is 12,800 pieces, and no row may come of them.
             return write_pieces(path, 50 * MiB, [&](std::string& piece) {
                 for (int i = 0; i < 4096; ++i)
                     piece += static_cast<char>(next_random(seed));
             });
         },
         nullptr, 0, 24},
        {"a 100 MB single line",
         [](const QString& path) {
             // 64 KiB of 'x' per piece with no line end anywhere, so all 100 MiB form one line, to
             // be read within 8 MiB.
             return write_pieces(path, 100 * MiB, [](std::string& piece) { piece.assign(1 << 16, 'x'); });
         },
         nullptr, 0, 8},
        {"NUL bytes in lines",
         [](const QString& path) {
             return write_pieces(path, 10 * MiB, [](std::string& piece) {
                 // Each line is 98 NULs and CRLF, 100 bytes, so 10 MiB is 104,857 whole lines and
                 // a 60-byte tail.
                 piece.assign(98, '\0');
                 piece += "\r\n";
             });
         },
         nullptr, 0, 8},
        {"huge event lines",
         [](const QString& path) {
             return write_pieces(path, 64 * MiB, [](std::string& piece) {
                 // MiB - 2 bytes plus CRLF makes each line exactly 1 MiB, so the file holds 64
                 // such lines.
                 piece.assign(MiB - 2, 'e');
                 piece += "\r\n";
             });
         },
         nullptr, 0, 24},
        {"a log deleted while it is read", [&](const QString& path) { return write_log(path, hour); },
         [](const QString& path) { QFile::remove(path); }, hour_rows, 16},
        {"a log cut short while it is read", [&](const QString& path) { return write_log(path, hour); },
         [](const QString& path) { QFile::resize(path, QFile(path).size() / 2); }, -1, 16},
    };
    QTemporaryDir dir;
    for (const hostile_file& file : files) {
        for (sensor_system system : {sensor_system::rudlex, sensor_system::zentor}) {
            SCOPED_TRACE(std::string(file.name) + (system == sensor_system::rudlex ? ", Rudlex" : ", Zentor"));
            // The same name serves both readers and every case; the file is removed after each
            // read.
            const QString path = dir.filePath(QStringLiteral("20240312Ru_hostile.rlg"));
            ASSERT_TRUE(file.write(path));
            const outcome out = read_hostile(system, path, file);
            // The Zentor reader takes sensors 1 to 6 of a Rudlex log.
            const std::int64_t rows = file.rows > 0 && system == sensor_system::zentor ? file.rows * 6 / 16 : file.rows;
            if (rows >= 0) {
                EXPECT_EQ(out.rows, rows);
            } else {
                EXPECT_GT(out.rows, 0);
                EXPECT_LT(out.rows, hour_rows);
            }
            EXPECT_LE(out.peak_heap, file.max_heap_mib * MiB) << out.peak_heap / MiB << " MiB";
            // The event text may pass the shown limit by at most 100 characters.
            EXPECT_LE(out.event_chars, column_log_reader::max_event_chars_shown + 100);
            // Every line is counted, shown or not.
            EXPECT_EQ(out.summary.lines,
                      out.summary.event_lines + out.summary.record_lines + out.summary.not_text_lines);
            // Not even the deleted or cut-short log may end in a read error.
            EXPECT_FALSE(out.summary.read_error);
            QFile::remove(path);
        }
    }
    set_date_order_override(std::nullopt);
}
