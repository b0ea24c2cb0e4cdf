// Reading a Rudlex log into the chart model against a plain read of the same
// file split into lines.
//
//   sensorlogs_bench [--hours H] [--sensors N] [--runs R] [--keep FILE] [--row-limit] [--no-viewer]
//                    [--gigabyte]
//
// Then, in the same run, the Rudlex viewer (offscreen) on that log: cursor
// steps through gauges, boxes and COT plots, the read-out alone against plain
// channel look-ups, printing against a 1-hour chart, and the event box.
//
// --row-limit generates a log long enough to reach the chart's row limit of
// 21,000,000 rows (about 3 GB on disk) and reads it once.
//
// --gigabyte loads a 1 GB log through the Rudlex viewer from its event loop:
// the longest stretch without an event-loop pass, how long a Stop chosen
// mid-load takes to act, and the resident memory before the load, loaded and
// after the viewer is closed.
#include "bench/bench_support.h"
#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "instruments/strip_chart_model.h"
#include "platform/memory_release.h"
#include "platform/screen.h"
#include "sensorlogs/cursor_readout.h"
#include "sensorlogs/forms/FrmOMD.h"
#include "sensorlogs/forms/FrmZentor.h"
#include "sensorlogs/forms/frmstatus.h"
#include "tests/logs/sensor_log_generator.h"
#include "platform/date_time.h"
#include "platform/file_dialog.h"
#include "platform/line_reader.h"
#include "sensorlogs/column_log_reader.h"
#include "sensorlogs/reader_summary.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <random>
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

// Reader host for the timed chart reads: every sensor stays checked, a stop is never asked for and
// day and month are never swapped, so every read covers the whole log the same way, and event text
// is only counted, never shown.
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
    // Counts UTF-16 code units as QString::size reports them, not bytes or lines.
    void append_event_text(const QString& text) override { event_chars += text.size(); }
};

double seconds_since(clock_type::time_point start)
{
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

std::size_t heap_in_use()
{
    // With glibc, uordblks is the bytes in chunks handed out from the main heap and hblkhd the
    // bytes in blocks mapped separately, so the sum covers large allocations too.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The physical limit: the same line reader the log reader uses, nothing else.
double plain_line_read(const QString& path, std::int64_t& lines)
{
    // The line length cap is the log reader's own, so both reads split the file the same way.
    line_reader reader(column_log_reader::max_line_bytes);
    reader.open(path);
    std::string_view line;
    std::uint64_t checksum = 0;
    lines = 0;
    const auto start = clock_type::now();
    while (reader.read_line(line)) {
        // Summing line lengths gives the loop a result that is then tested below.
        checksum += line.size();
        ++lines;
    }
    const double t = seconds_since(start);
    // A zero sum means no bytes were read at all, such as a missing or empty file.
    if (checksum == 0)
        std::printf("(empty)\n");
    return t;
}

// A raw read with memchr: what any line split costs at least.
double raw_split_read(const QString& path, std::int64_t& lines)
{
    QFile file(path);
    // Unbuffered, so the only copy is into the 1 MiB buffer below.
    file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    std::vector<char> buffer(1 << 20);
    lines = 0;
    const auto start = clock_type::now();
    for (;;) {
        const qint64 got = file.read(buffer.data(), static_cast<qint64>(buffer.size()));
        // A failed open makes read return -1, so the loop ends at once and lines stays 0.
        if (got <= 0)
            break;
        const char* p = buffer.data();
        const char* end = p + got;
        // Only newline characters are counted, so a last line with no newline is not, and this
        // count can be one below the line reader's.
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
    // Taken before the chart exists, so the difference below is what the model and reader hold.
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
        // false gives the rows-only run: rows are added but no value is charted.
        values.fill(chart_values);  // a load charts every value (7 and 8 are hidden afterwards)
        values[0] = false;
        std::array<std::int32_t, 16> colours{};
        const auto start = clock_type::now();
        if (!reader.prepare(path, values, host.checked, colours, layout)) {
            std::printf("cannot open %s\n", qPrintable(path));
            // An unreadable file leaves the run all zeros.
            return run;
        }
        run.summary = reader.read();
        run.seconds = seconds_since(start);
        run.rows = chart.RowCount();
        // Measured inside the scope, while the chart is still alive; the closing brace frees it
        // before the next run.
        run.heap_bytes = heap_in_use() - heap_before;
    }
    return run;
}

struct step_times {
    double mean_ms = 0, max_ms = 0;
};

// Times f once for each row and keeps the mean and the slowest call in milliseconds; every caller
// here passes 1,000 rows, so the mean never divides by zero.
template <class F>
step_times time_each(const std::vector<int>& rows, F f)
{
    step_times t;
    double total = 0;
    for (int row : rows) {
        const auto start = clock_type::now();
        f(row);
        const double ms = seconds_since(start) * 1e3;
        total += ms;
        t.max_ms = std::max(t.max_ms, ms);
    }
    t.mean_ms = total / double(rows.size());
    return t;
}

void print_steps(const char* what, const step_times& t)
{
    std::printf("%-40s: %8.4f ms mean, %8.3f ms max\n", what, t.mean_ms, t.max_ms);
}

struct print_run {
    double seconds = 0;
    qint64 bytes = 0;
};

print_run print_chart(FrmOMD& w, const QString& pdf)
{
    // Sends the print to the given PDF path; the override is cleared afterwards so later prints
    // are not redirected there.
    iStripChartX::set_print_file_override(pdf);
    const auto start = clock_type::now();
    w.printplot();
    // The size of the written PDF is the second figure compared; a file that was never written
    // reads as 0 bytes.
    print_run p{seconds_since(start), QFileInfo(pdf).size()};
    iStripChartX::set_print_file_override(QString());
    return p;
}

// Runs the event loop until the viewer's load ends; returns the longest
// event-loop pass, the time the window had no chance to answer.
double run_load(sensor_viewer& w)
{
    // Each processEvents call is one pass; the slowest one is how long the window could not
    // respond.
    double longest = 0;
    while (w.loading()) {
        const auto start = clock_type::now();
        QApplication::processEvents();
        longest = std::max(longest, seconds_since(start));
    }
    return longest;
}

FrmOMD& load_viewer(const QString& path, double* longest_pass = nullptr)
{
    // The old viewer is unloaded and its deferred deletion run at once, so instance() below builds
    // a fresh window instead of returning the old one.
    FrmOMD::unload_if_loaded();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // start_file is set only around instance(), so only this construction starts a load of the
    // path.
    start_file = path;
    FrmOMD& w = FrmOMD::instance();
    start_file.clear();
    const double longest = run_load(w);
    if (longest_pass)
        *longest_pass = longest;
    // One more pass handles events posted as the load ended.
    QApplication::processEvents();
    return w;
}

void viewer_bench(const QString& path, const QTemporaryDir& dir, int sensors)
{
    std::printf("\n-- Rudlex viewer (offscreen) --\n");
    auto start = clock_type::now();
    FrmOMD& w = load_viewer(path);
    std::printf("load through the viewer: %.2f s, %d rows\n", seconds_since(start), w.iStripChartX1->RowCount());
    const strip_chart_model& chart = *w.iStripChartX1;
    const int rows = chart.RowCount();
    // The sequential rows run from rows/2 to rows/2 + 999; with 2,000 rows that is 1,000 to 1,999,
    // still inside the chart.
    if (rows < 2000) {
        std::printf("too few rows for the cursor steps\n");
        return;
    }
    std::vector<int> sequential, random_rows;
    for (int i = 0; i < 1000; ++i)
        sequential.push_back(rows / 2 + i);
    // A fixed seed, so every run steps through the same random rows, each in 0 to rows - 1.
    std::mt19937 rng(7);
    for (int i = 0; i < 1000; ++i)
        random_rows.push_back(int(rng() % std::uint32_t(rows)));

    // Setting the index alone does not notify anyone; emitting CursorMoved makes the gauges, boxes
    // and plots update as they would for a user's move.
    const auto step = [&](int row) {
        w.iStripChartX1->setCursorIndex(row);
        emit w.iStripChartX1->CursorMoved();
    };
    // What a user sees: the step and the paints it queued; and, for scale,
    // the step with the whole window painted again.
    const auto step_and_paint = [&](int row) {
        step(row);
        QApplication::processEvents();
    };
    const auto step_and_repaint = [&](int row) {
        step(row);
        w.repaint();
    };
    print_steps("cursor step, 1,000 sequential rows", time_each(sequential, step));
    print_steps("cursor step, 1,000 random rows", time_each(random_rows, step));
    print_steps("step + queued paints, sequential", time_each(sequential, step_and_paint));
    print_steps("step + queued paints, random", time_each(random_rows, step_and_paint));
    print_steps("step + whole window repaint, sequential", time_each(sequential, step_and_repaint));
    print_steps("step + whole window repaint, random", time_each(random_rows, step_and_repaint));

    sensor_flags checked{};
    // The read-out gets the same sensor selection the viewer shows.
    w.CheckShow.for_each([&](int s, QCheckBox* box) { checked[s] = box->isChecked(); });
    rudlex_cursor_values values{};
    // The locale's decimal separator, passed to the read-out.
    const QChar point = QLocale().decimalPoint().at(0);
    const step_times readout =
        time_each(random_rows, [&](int row) { rudlex_readout(w.load_layout, chart, row, 2, checked, values, point); });
    // volatile, so each row's sum is really stored and the look-ups are kept.
    volatile double sink = 0;
    const step_times lookups = time_each(random_rows, [&](int row) {
        double sum = 0;
        for (int c = 0; c < 128; ++c)
            sum += chart.ChannelValue(c % std::max(1, chart.ChannelCount()), row);
        sink = sink + sum;
    });
    print_steps("rudlex_readout alone, random rows", readout);
    print_steps("128 plain ChannelValue look-ups", lookups);
    std::printf("read-out / look-ups: %.2f x\n", readout.mean_ms / lookups.mean_ms);

    // Printed as the chart shows them: in the viewer's view (the latest
    // hours, where the hour's log covers a twelfth of the width) and with
    // the whole log across the page, as after a double-click on the chart.
    const print_run big = print_chart(w, dir.filePath(QStringLiteral("big.pdf")));
    // true shows the whole log across the width, false the viewer's own view again.
    w.iStripChartX1->setViewMode(true);
    const print_run big_whole = print_chart(w, dir.filePath(QStringLiteral("big_whole.pdf")));
    w.iStripChartX1->setViewMode(false);
    // Read after going back to the normal view, before load_viewer below replaces this window.
    const int big_rows = w.iStripChartX1->RowCount();
    const QString hour_path = dir.filePath(QStringLiteral("20240312Ru_hour.rlg"));
    testlog::log_options o;
    o.sensors = sensors;
    // One hour with an event every ten minutes, the same sensor count, as the small side of the
    // print comparison.
    o.seconds = 3600;
    o.event_every_seconds = 600;
    testlog::write_log(hour_path, o);
    // Unloads the large viewer; only hour is used after this.
    FrmOMD& hour = load_viewer(hour_path);
    const print_run small = print_chart(hour, dir.filePath(QStringLiteral("hour.pdf")));
    hour.iStripChartX1->setViewMode(true);
    const print_run small_whole = print_chart(hour, dir.filePath(QStringLiteral("hour_whole.pdf")));
    const int hour_rows = hour.iStripChartX1->RowCount();
    // The second ratio divides by at least 1 byte, so an empty hour PDF gives no division by zero.
    auto print_pair = [](const char* view, const print_run& day, const print_run& one_hour) {
        std::printf("print %s: 24-hour chart %.3f s, %lld bytes; 1-hour chart %.3f s, %lld bytes (%.2f x, %.2f x)\n",
                    view, day.seconds, static_cast<long long>(day.bytes), one_hour.seconds,
                    static_cast<long long>(one_hour.bytes), day.seconds / one_hour.seconds,
                    double(day.bytes) / double(std::max<qint64>(1, one_hour.bytes)));
    };
    std::printf("printing %d rows against %d rows:\n", big_rows, hour_rows);
    print_pair("the whole log across the page", big_whole, small_whole);
    print_pair("the viewer's view", big, small);

    // 100,000 event lines through the reader into Txt_event.
    const QString events_path = dir.filePath(QStringLiteral("20240312Ru_events.rlg"));
    testlog::log_options e;
    // One sensor and an event every second for 100,000 seconds, so the log is mostly event lines.
    e.sensors = 1;
    e.seconds = 100'000;
    e.event_every_seconds = 1;
    testlog::write_log(events_path, e);
    double longest_gap = 0;
    start = clock_type::now();
    FrmOMD& events = load_viewer(events_path, &longest_gap);
    std::printf("reader, %lld event lines into Txt_event: %.2f s, longest stretch without an event-loop turn %.0f ms\n",
                static_cast<long long>(events.last_reading().event_lines), seconds_since(start), longest_gap * 1e3);

    // Append cost per line to a box of 1,000 lines and to the reader's box of
    // 100,000: batches of 100 lines taken in turns, so the machine's drift
    // weighs on both alike, each taken out again untimed so the boxes stay
    // at their sizes.
    QPlainTextEdit* box = events.Txt_event;
    // Each line ends in CR LF, and 100 copies make one batch.
    const QString line = QStringLiteral("12.03.2024 10:00:00  Alarm reset sensor 2 oil temp. 85\u00B0C\r\n");
    QString batch;
    for (int i = 0; i < 100; ++i)
        batch += line;
    auto append = [](QPlainTextEdit* to, const QString& text) {
        // Moving to the end before and after the insert makes each append also scroll to the end,
        // as a live box would.
        to->moveCursor(QTextCursor::End);
        to->insertPlainText(text);
        to->moveCursor(QTextCursor::End);
    };
    // Both on screen: a hidden box skips the layout and scrolling of an append.
    FrmZentor& z = FrmZentor::instance();
    z.show_modeless();
    QApplication::processEvents();
    QPlainTextEdit* small_box = z.Txt_event;
    small_box->clear();
    // Ten batches give the small box its 1,000 lines.
    for (int i = 0; i < 10; ++i)
        append(small_box, batch);
    const int large_lines = box->blockCount(), small_lines = small_box->blockCount();
    std::vector<double> small_us, large_us;
    for (int round = 0; round < 60; ++round)
        for (int k = 0; k < 2; ++k) {
            // The box that goes first alternates by round: round 0 is small then large, round 1
            // large then small.
            const bool to_small = (round + k) % 2 == 0;
            QPlainTextEdit* to = to_small ? small_box : box;
            // characterCount counts the document's closing paragraph separator, so minus 1 is the
            // position just past the last character, where this batch starts.
            const int end_before = to->document()->characterCount() - 1;
            const auto t = clock_type::now();
            append(to, batch);
            (to_small ? small_us : large_us).push_back(seconds_since(t) * 1e6 / 100);
            // Removes the batch just added, outside the timed part, so each box keeps its size for
            // every round.
            QTextCursor added(to->document());
            added.setPosition(end_before);
            added.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            added.removeSelectedText();
        }
    const bench::spread small_spread = bench::spread_of(small_us), large_spread = bench::spread_of(large_us);
    const double small_median = small_spread.median, large_median = large_spread.median;
    std::printf(
        "Txt_event append per line (batches of 100, medians): %.2f us at %d lines, %.2f us at %d lines (%.2f x); "
        "slowest batch %.2f ms\n",
        small_median, small_lines, large_median, large_lines, large_median / small_median,
        std::max(small_spread.max, large_spread.max) / 10);

    start = clock_type::now();
    // Timed around instance(), that is, how long opening the status window takes.
    frmstatusOMD& status = frmstatusOMD::instance();
    std::printf("status window opened on %d lines: %.1f ms\n", status.Text_status->blockCount(),
                seconds_since(start) * 1e3);
    frmstatusOMD::unload_if_loaded();

    // The zentor box gets all the text of the reader's event box, so each SetEventtext call acts
    // on a box that size.
    z.Txt_event->setPlainText(box->toPlainText());
    std::int16_t code = 1, sensor = 1;
    start = clock_type::now();
    for (int i = 0; i < 100; ++i)
        z.SetEventtext(code, sensor);
    std::printf("SetEventtext on a %lld-character box: %.2f ms per call\n",
                static_cast<long long>(z.Txt_event->toPlainText().size()), seconds_since(start) * 1e3 / 100);
    FrmZentor::unload_if_loaded();
    FrmOMD::unload_if_loaded();
    // Runs the deferred deletions so the windows are really gone when this returns.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A 1 GB log through the Rudlex viewer from its event loop, as a user loads it.
void gigabyte_bench(const QTemporaryDir& dir, const QString& keep, int sensors)
{
    std::printf("\n-- 1 GB Rudlex log through the viewer (offscreen) --\n");
    // A --keep file is used as given; otherwise the log lives in the temporary directory and goes
    // with it.
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("20240312Ru_1gb.rlg")) : keep;
    testlog::log_options o;
    o.system = sensor_system::rudlex;
    o.sensors = sensors;
    o.event_every_seconds = 600;
    // An existing file is reused and only its size is reported.
    if (!QFileInfo::exists(path)) {
        // Sized from one generated hour.
        o.seconds = 3600;
        const double hour_bytes = static_cast<double>(testlog::generate_log(o).size());
        // Scales the duration so the log comes to about 1e9 bytes: if an hour were 5,000,000
        // bytes, this gives 200 hours, 720,000 seconds.
        o.seconds = static_cast<int>(1e9 / hour_bytes * 3600);
        const auto start = clock_type::now();
        if (!testlog::write_log(path, o)) {
            std::printf("cannot write %s\n", qPrintable(path));
            return;
        }
        std::printf("generated in %.1f s\n", seconds_since(start));
    }
    std::printf("log: %.1f MB\n", static_cast<double>(QFileInfo(path).size()) / 1e6);

    FrmOMD::unload_if_loaded();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Returns freed memory before the first figure is taken, so it is not lifted by what earlier
    // code freed.
    release_free_memory();
    const long rss_before = bench::rss_kib("VmRSS:");
    double longest = 0;
    auto start = clock_type::now();
    // Loads through the event loop exactly as the viewer does and keeps the slowest pass.
    FrmOMD& w = load_viewer(path, &longest);
    const double load_seconds = seconds_since(start);
    const long rss_loaded = bench::rss_kib("VmRSS:");
    std::printf("load from the event loop: %.2f s, %d rows, %lld lines; longest event-loop pass %.0f ms\n",
                load_seconds, w.iStripChartX1->RowCount(), static_cast<long long>(w.last_reading().lines),
                longest * 1e3);
    FrmOMD::unload_if_loaded();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One more pass so the resident figure after closing is taken with the window destroyed.
    QApplication::processEvents();
    const long rss_closed = bench::rss_kib("VmRSS:");
    std::printf("resident memory: %.1f MB before the load, %.1f MB loaded, %.1f MB after the viewer closed\n",
                rss_before / 1024.0, rss_loaded / 1024.0, rss_closed / 1024.0);

    // Stop chosen half-way, as a posted click: the time until the load has ended.
    FrmOMD& again = FrmOMD::instance();
    scripted_file_dialogs dialogs;
    // The scripted dialog answers with the same log, so the menu load opens it without user input.
    dialogs.answer(path);
    again.MenueFileLoad_Click();
    start = clock_type::now();
    clock_type::time_point clicked{};
    bool posted = false;
    double pass = 0;
    while (again.loading()) {
        // The stop is posted once, after half of the first load's duration; a load that ends
        // earlier is never stopped and nothing is printed.
        if (!posted && seconds_since(start) > load_seconds / 2) {
            posted = true;
            clicked = clock_type::now();
            // Queued, so the action fires from a later processEvents pass inside the load, as a
            // real click would.
            QMetaObject::invokeMethod(again.MenueFileStop, &QAction::trigger, Qt::QueuedConnection);
        }
        const auto t = clock_type::now();
        QApplication::processEvents();
        pass = std::max(pass, seconds_since(t));
    }
    if (posted)
        std::printf(
            "Stop chosen after %.2f s: the load ended %.1f ms after the click (%lld lines read); "
            "longest event-loop pass %.0f ms\n",
            std::chrono::duration<double>(clicked - start).count(), seconds_since(clicked) * 1e3,
            static_cast<long long>(again.last_reading().lines), pass * 1e3);
    FrmOMD::unload_if_loaded();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

int main(int argc, char** argv)
{
    // Called before QApplication is built, so the choice of display is already made when it
    // starts.
    bench::headless_by_default();
    QApplication app(argc, argv);
    // A fixed screen size and day-first dates, so the layout and date parsing do not depend on the
    // machine.
    set_screen_size_override(QSize(1920, 1080));
    set_date_order_override(date_order::day_first);
    double hours = 24;
    int sensors = 16;
    int runs = 3;
    QString keep;
    bool row_limit = false;
    bool viewer = true;
    bool gigabyte = false;
    // Options that take a value are only read when one follows; unknown arguments are ignored.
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
        else if (a == "--no-viewer")
            viewer = false;
        else if (a == "--gigabyte")
            gigabyte = true;
    }
    if (row_limit) {
        // The big-file rule keeps about half of the lines: 21,000,000 rows need
        // some 42,000,000 lines.
        hours = 42'500'000.0 / (sensors * 3600.0);
        // A log this large is read only once.
        runs = 1;
    }

    QTemporaryDir dir;
    if (gigabyte) {
        // The 1 GB run replaces all the other measurements.
        gigabyte_bench(dir, keep, sensors);
        return 0;
    }
    const QString path = keep.isEmpty() ? dir.filePath(QStringLiteral("20240312Ru_bench.rlg")) : keep;
    testlog::log_options o;
    o.system = sensor_system::rudlex;
    o.sensors = sensors;
    o.seconds = static_cast<int>(hours * 3600);
    o.event_every_seconds = 600;
    // The temporary log is always written anew; a --keep file is written only when it does not
    // exist yet.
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

    // Every figure is the fastest of all runs, so the start value only has to be larger than any
    // real time.
    double best_plain = 1e30, best_raw = 1e30, best_chart = 1e30, best_rows_only = 1e30;
    std::int64_t plain_lines = 0, raw_lines = 0;
    chart_run last;
    for (int r = 0; r < runs; ++r) {
        // In each run the reads go in the same order: raw split, plain lines, rows only, then
        // charted.
        best_raw = std::min(best_raw, raw_split_read(path, raw_lines));
        best_plain = std::min(best_plain, plain_line_read(path, plain_lines));
        best_rows_only = std::min(best_rows_only, chart_read(path, false).seconds);
        // The last charted run is kept for the summary, row count and heap figures printed below.
        last = chart_read(path, true);
        best_chart = std::min(best_chart, last.seconds);
    }
    std::printf("lines: %lld (raw split %lld)\n", static_cast<long long>(plain_lines),
                static_cast<long long>(raw_lines));
    // MB over seconds; mb is the file size in millions of bytes.
    std::printf("raw read + memchr split : %8.1f MB/s (%.3f s)\n", mb / best_raw, best_raw);
    std::printf("plain line read         : %8.1f MB/s (%.3f s)\n", mb / best_plain, best_plain);
    std::printf("reader into chart model : %8.1f MB/s (%.3f s)\n", mb / best_chart, best_chart);
    std::printf("  same, no value charted: %8.1f MB/s (%.3f s; rows only, no SetChannelValue)\n", mb / best_rows_only,
                best_rows_only);
    std::printf("ratio chart / plain     : %8.2f x slower\n", best_chart / best_plain);
    std::printf("rows: %d, added %lld (big-file rule %s), malformed %lld, event lines %lld, rows refused %lld\n",
                last.rows, static_cast<long long>(last.summary.rows_added), last.summary.big_file ? "on" : "off",
                static_cast<long long>(last.summary.malformed_lines), static_cast<long long>(last.summary.event_lines),
                static_cast<long long>(last.summary.rows_refused));
    // With no rows there is no per-row figure to divide by.
    if (last.rows > 0)
        std::printf("chart memory: %.1f MB heap, %.1f bytes per row (8 values charted)\n",
                    static_cast<double>(last.heap_bytes) / 1e6, static_cast<double>(last.heap_bytes) / last.rows);
    std::printf("peak resident: %.1f MB\n", static_cast<double>(bench::rss_kib("VmHWM:")) / 1024.0);
    // The viewer is not run on the row-limit log.
    if (viewer && !row_limit)
        viewer_bench(path, dir, sensors);
    return 0;
}
