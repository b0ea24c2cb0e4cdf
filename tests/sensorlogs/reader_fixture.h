#pragma once
// Runs the column-log reader over generated text with a scripted window.
#include "instruments/strip_chart_model.h"
#include "tests/logs/sensor_log_generator.h"
#include "platform/date_time.h"
#include "sensorlogs/column_log_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lumetrix::testlog {

// The window as the reader sees it: boxes and flags, the event text, and
// what a user does between two steps.
struct scripted_host : reader_host {
    reader_controls controls;
    QString events;
    int turns = 0;
    int event_chunks = 0;
    std::function<void(scripted_host&)> on_turn;

    scripted_host() { controls.sensor_checked.fill(true); }
    void read_controls(reader_controls& c) override { c = controls; }
    void append_event_text(const QString& text) override
    {
        events += text;
        ++event_chunks;
    }
    // Between two steps of a load.
    void between_steps()
    {
        ++turns;
        if (on_turn)
            on_turn(*this);
    }
};

inline std::string join(const std::vector<std::string>& lines, const char* end = "\r\n")
{
    std::string text;
    for (const auto& line : lines)
        text += line + end;
    return text;
}

// The parameter records a test's reader reads, kept apart from the program's.
struct own_parameters {
    evaluator_parameters eva;
    std::int16_t max_nrsens = 0;

    reader_options isolated_options()
    {
        reader_options options;
        options.eva = &eva;
        options.max_nrsens = &max_nrsens;
        return options;
    }
};

struct reading : own_parameters {
    strip_chart_model chart;
    scripted_host host;
    channel_layout layout;
    reader_summary summary;
    bool opened = false;
    value_flags values_checked{};
    std::int64_t big_file_bytes = 50'000'000;
    // Lines per step, as the window runs a load.
    int step_lines = column_log_reader::lines_per_turn;
    int steps = 0;

    reading()
    {
        values_checked.fill(true);
        values_checked[0] = false;
    }

    // Runs a whole reading of the text.
    void run(sensor_system system, const std::string& text)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("20240312Ru_test.rlg"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
        file.close();
        run_file(system, path);
    }

    void run_file(sensor_system system, const QString& path)
    {
        reader_options options = isolated_options();
        options.big_file_bytes = big_file_bytes;
        column_log_reader reader(system, chart, host, options);
        std::array<std::int32_t, 16> colours{};
        for (int i = 0; i < 16; ++i)
            colours[static_cast<std::size_t>(i)] = 0x010101 * i;
        opened = reader.prepare(path, values_checked, host.controls.sensor_checked, colours, layout);
        if (opened)
            while (++steps, reader.step(step_lines) == load_status::reading) {
                // Between steps the chart is whole, as the window paints it.
                EXPECT_FALSE(chart.updating());
                host.between_steps();
            }
        summary = reader.summary();
    }

    std::vector<double> xs() const
    {
        std::vector<double> out;
        for (int r = 0; r < chart.RowCount(); ++r)
            out.push_back(chart.RowX(r));
        return out;
    }
};

// x of a record at a day/second with the fraction of its second.
inline double x_at(const QDate& date, int hour, int minute, int second, double fraction = 0)
{
    return record_x(record_day_offset(date), hour * 3600 + minute * 60 + second, fraction);
}

}  // namespace lumetrix::testlog
