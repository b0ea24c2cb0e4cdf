// Arbitrary bytes through the Rudlex and the Zentor reader. The first byte
// picks the window state (big-file rule, swapped date fields, boxes); the rest
// is the log file.
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "sensorlogs/column_log_reader.h"

#include <QDir>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace lumetrix;

namespace {

struct fuzz_host : reader_host {
    reader_controls controls;
    std::uint8_t mode = 0;
    std::int64_t event_chars = 0;
    void read_controls(reader_controls& c) override { c = controls; }
    void append_event_text(const QString& text) override { event_chars += text.size(); }
    void between_steps()
    {
        // A user clicking during the turn.
        controls.sensor_checked[3] = !controls.sensor_checked[3];
        controls.swap_day_month = !controls.swap_day_month;
        if (mode & 0x80)
            controls.stop_loading = true;
    }
};

const QString& input_path()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("lumetrix_fuzz_sensorlogs_%1.log").arg(static_cast<long>(getpid())));
    return path;
}

void read_once(sensor_system system, std::uint8_t mode)
{
    strip_chart_model chart;
    fuzz_host host;
    host.mode = mode;
    host.controls.sensor_checked.fill(true);
    host.controls.sensor_checked[2] = !(mode & 0x04);
    host.controls.swap_day_month = (mode & 0x02) != 0;
    evaluator_parameters eva;
    std::int16_t max_sensors_read = 0;
    reader_options options;
    options.big_file_bytes = (mode & 0x01) ? 0 : 50'000'000;
    options.eva = &eva;
    options.max_nrsens = &max_sensors_read;
    column_log_reader reader(system, chart, host, options);
    value_flags values{};
    for (int v = 1; v <= max_values; ++v)
        values[v] = !((mode >> 3) & 1) || v % 2 == 0;
    std::array<std::int32_t, 16> colours{};
    channel_layout layout;
    if (!reader.prepare(input_path(), values, host.controls.sensor_checked, colours, layout))
        std::abort();
    // Small steps, so a fuzzed file crosses many of them.
    while (reader.step(mode & 0x40 ? 3 : column_log_reader::lines_per_turn) == load_status::reading) {
        if (chart.updating())
            std::abort();
        host.between_steps();
    }
    const reader_summary& summary = reader.summary();
    // What the chart holds must be what the reader says it drew, in x order.
    if (summary.rows_added != chart.RowCount() || chart.updating())
        std::abort();
    for (int row = 1; row < chart.RowCount(); ++row)
        if (!(chart.RowX(row - 1) < chart.RowX(row)))
            std::abort();
    if (layout.channel_count != chart.ChannelCount())
        std::abort();
    // The event box holds at most its bound and the line for the rest.
    if (host.event_chars > column_log_reader::max_event_chars_shown + 100)
        std::abort();
    if (summary.lines != summary.event_lines + summary.record_lines + summary.not_text_lines)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool pinned = [] {
        set_date_order_override(date_order::day_first);
        std::atexit([] { std::remove(input_path().toLocal8Bit().constData()); });
        return true;
    }();
    (void)pinned;
    const std::uint8_t mode = size > 0 ? data[0] : 0;
    std::FILE* file = std::fopen(input_path().toLocal8Bit().constData(), "wb");
    if (!file)
        return 0;
    if (size > 1)
        std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
    read_once(sensor_system::rudlex, mode);
    read_once(sensor_system::zentor, mode);
    return 0;
}
