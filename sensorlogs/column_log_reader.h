#pragma once
// Reads a whole Rudlex or Zentor column log into a strip chart: one reader for
// both systems. Works on bytes. A load is run in steps by its owner (the
// window, from its event loop): each step reads up to a budget of lines and
// returns, so the window's handlers run between steps, never inside one. The
// window is reached only through reader_host, and only at a step's start and
// end, so a multi-hour log costs no widget call per line.
#include "platform/line_reader.h"
#include "platform/load_status.h"
#include "sensorlogs/channel_layout.h"
#include "sensorlogs/column_log.h"
#include "sensorlogs/reader_summary.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace lumetrix {

class strip_chart_model;

// What the reader reads from the window at the start of every step.
struct reader_controls {
    sensor_flags sensor_checked{};
    bool stop_loading = false;
    bool swap_day_month = false;
};

class reader_host {
public:
    virtual ~reader_host() = default;
    virtual void read_controls(reader_controls& controls) = 0;
    // Decoded event lines, each with its CR LF, in file order.
    virtual void append_event_text(const QString& text) = 0;
};

struct reader_options {
    // Above this file length a record line joins a group only one second on.
    std::int64_t big_file_bytes = 50'000'000;
    // Where parameter records go; the program-wide state by default.
    evaluator_parameters* eva = nullptr;
    std::int16_t* max_nrsens = nullptr;
};

class column_log_reader {
public:
    // The lines of one step as the window runs it: the Stop command and the
    // boxes act before the line after them.
    static constexpr int lines_per_turn = 20'001;
    static constexpr int max_group_lines = 500;
    static constexpr std::int64_t max_line_bytes = 64 * 1024;
    static constexpr int traced_malformed_lines = 10;
    // The event box's bound, what a user can read: a real log has some 150
    // event lines of about 60 characters a day, so 10,000 lines are about two
    // months of them; the characters keep a log of huge event lines to a few
    // MB. What lies beyond is counted and said in one final line.
    static constexpr std::int64_t max_event_lines_shown = 10'000;
    static constexpr qsizetype max_event_chars_shown = 2'000'000;

    column_log_reader(sensor_system system, strip_chart_model& chart, reader_host& host, reader_options options = {});
    ~column_log_reader();
    column_log_reader(const column_log_reader&) = delete;
    column_log_reader& operator=(const column_log_reader&) = delete;

    // Opens the log, empties the chart, fixes the layout from the boxes
    // checked now and adds its channels. false (error() set, nothing changed)
    // when the file cannot be opened.
    bool prepare(const QString& file_name, const value_flags& value_checked, const sensor_flags& sensor_checked,
                 const std::array<std::int32_t, 16>& colours, channel_layout& layout);
    // Reads up to `budget` lines (the controls are read first); ends the
    // load when the file ends (done, or failed on a read error), when
    // stop_loading is set or after cancel() (cancelled). The open group is
    // placed and the event text handed over when the load ends; between
    // steps the chart is never left in an update.
    load_status step(int budget = lines_per_turn);
    // The load ends at the next step, before its first line.
    void cancel() { cancel_requested_ = true; }
    load_status status() const { return status_; }
    // Steps until the load ends.
    const reader_summary& read();

    // Progress: the bytes read of the file's length at the start.
    std::int64_t bytes_read() const { return bytes_read_; }
    std::int64_t file_bytes() const { return file_bytes_; }

    const reader_summary& summary() const { return summary_; }
    const QString& error() const { return summary_.error; }

private:
    struct group_line {
        record_kind kind;
        std::uint8_t sensor;
        std::uint32_t payload_size;  // at group_bytes_[j * payload_bytes]
        std::int64_t line;           // for the trace
    };
    static constexpr std::size_t payload_bytes = 119;
    struct time_key {
        qint64 day = 0;
        int seconds = 0;  // of the day
    };
    static bool key_before(const time_key& a, const time_key& b)
    {
        return a.day < b.day || (a.day == b.day && a.seconds < b.seconds);
    }

    void handle_line(std::string_view line);
    void handle_record(std::string_view line);
    void place_group();
    void skip_malformed(std::int64_t line, const char* what);
    void skip_late(std::int64_t line);
    void flush_events();
    void end_step();
    load_status finish(load_status status);
    const QDate* cached_date(const line_fields& fields);

    qsizetype event_chars_shown_ = 0;

    sensor_system system_;
    strip_chart_model& chart_;
    reader_host& host_;
    reader_options options_;
    line_reader file_;
    QString file_name_;
    channel_layout* layout_ = nullptr;
    // The values the layout charts (1-based), in value order: fixed per reading.
    std::array<int, max_values> charted_{};
    int charted_count_ = 0;
    reader_controls controls_;
    reader_summary summary_;

    bool group_open_ = false;
    time_key group_key_;
    double group_day_offset_ = 0;
    std::vector<group_line> group_;
    // Payloads of the group's lines; a sensor line is decoded only when it is
    // drawn, which the big-file rule makes about half of them.
    std::vector<char> group_bytes_;
    double last_drawn_x_ = 0;
    time_key last_drawn_key_{std::numeric_limits<qint64>::min(), 0};
    bool chart_updating_ = false;
    QString pending_events_;
    load_status status_ = load_status::failed;
    bool cancel_requested_ = false;
    std::int64_t bytes_read_ = 0;
    std::int64_t file_bytes_ = 0;

    // Lines of one second share their stamp bytes: the last stamp read, its
    // result and its key. Forgotten at every step (the swap may change).
    struct stamp_memo {
        bool filled = false;
        char bytes[19] = {};  // columns 2-20
        bool valid = false;
        time_key key;
        double day_offset = 0;
    } stamp_memo_;

    // x of the first line of the last group placed, by its day and second.
    struct x0_memo {
        bool filled = false;
        double day_offset = 0;
        int seconds = 0;
        double x = 0;
    } x0_memo_;

    // The date conversion is slow and dates change once a day: keep the last.
    struct date_cache {
        bool filled = false;
        std::int16_t first = 0, second_field = 0, year = 0;
        bool swap = false;
        std::optional<QDate> date;
    } date_cache_;
};

// A line is text when it holds no control character but tab, and no byte
// the Windows ANSI code page leaves unassigned.
bool is_text_line(std::string_view line);

// The final line of an event box that reached its bound.
QString events_not_shown_line(std::int64_t count);
// What a reading that found no record line found instead, for its notice:
// "no record lines; 1,204 lines not read as records".
QString no_record_lines_text(const reader_summary& summary);

}  // namespace lumetrix
