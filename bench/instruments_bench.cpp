// Strip-chart storage, append, look-up and repaint figures.
//
//   instruments_bench [--rows N] [--quick]
//
// --rows sets the big load (default 21,000,000 rows); --quick runs with
// 2,000,000 so a change can be checked in seconds.
#include "bench/bench_support.h"
#include "instruments/instrument_painters.h"
#include "instruments/strip_chart_model.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

using namespace lumetrix;
using clock_type = std::chrono::steady_clock;

namespace {

// X values count days, so one second is 1/86400 of a day and 0.125 * second spaces rows an eighth
// of a second apart.
constexpr double second = 1.0 / 86400.0;
// 16 sensors of 8 values each make 128 channels, with sensor s owning channels s*8 to s*8+7.
constexpr int sensors = 16;
constexpr int values_per_sensor = 8;

// Elapsed wall time on the steady clock, in milliseconds, since t0.
double ms_since(clock_type::time_point t0)
{
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

// Resident size from the second field of /proc/self/statm, counting each page as 4 kB; 25,000
// resident pages give 100,000. Returns 0 when the file cannot be opened or read.
long rss_kb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4;
}

// Adds the 128 channels in sensor order, so channel s*8+v is value v of sensor s. The name pads
// the sensor number to two places ("Value  13" for s=0, v=2). The colour steps by 0x101010 per
// sensor from 0x40. Every chart in this benchmark gets the same row limits, sized for the default
// big load of 21,000,000 rows.
void add_rudlex_channels(strip_chart_model& chart)
{
    for (int s = 0; s < sensors; ++s)
        for (int v = 0; v < values_per_sensor; ++v)
            chart.AddChannel(QString("Value %1%2").arg(s + 1, 2).arg(v + 1), 0x101010u * unsigned(s) + 0x40);
    chart.setRowLimit(21000000);
    chart.setRowCapacity(22500000);
    chart.setReserveRows(22000000);
}

// A Rudlex-shaped load: each row one sensor's 8 values, as the reader feeds
// it (one BeginUpdate/EndUpdate per row). Sensors in turn, or at random.
// The same load with each row's eight cells in one SetNewestRowValues call,
// as the log readers feed it.
double load_rudlex_bulk(strip_chart_model& chart, long rows)
{
    const auto t0 = clock_type::now();
    // One BeginUpdate/EndUpdate pair brackets the whole load here, where load_rudlex opens one per
    // row.
    chart.BeginUpdate();
    for (long r = 0; r < rows; ++r) {
        // Sensors strictly in turn: row 17 belongs to sensor 1.
        const int s = int(r % sensors);
        chart.AddRow(9000.0 + r * (0.125 * second));
        const int first = s * values_per_sensor;
        // The wave steps once every 1024 rows and cycles through 200 steps. For r=5000: s=8,
        // wave=4, and the cell of v=0 is 4*0.5+0+8=10.
        const float wave = float((r >> 10) % 200);
        channel_cell cells[values_per_sensor];
        for (int v = 0; v < values_per_sensor; ++v)
            cells[v] = {first + v, wave * 0.5 + v + s};
        // The eight cells, each carrying its own channel index, go to the row that AddRow has just
        // added.
        chart.SetNewestRowValues(cells);
    }
    chart.EndUpdate();
    return ms_since(t0);
}

double load_rudlex(strip_chart_model& chart, long rows, bool random_order)
{
    // A fixed seed, so the random sensor order is the same on every run.
    std::mt19937 rng(5);
    const auto t0 = clock_type::now();
    for (long r = 0; r < rows; ++r) {
        // In random order a sensor may repeat or be skipped, so no channel is set at a regular row
        // stride.
        const int s = random_order ? int(rng() % sensors) : int(r % sensors);
        chart.BeginUpdate();
        chart.AddRow(9000.0 + r * (0.125 * second));
        const int first = s * values_per_sensor;
        const float wave = float((r >> 10) % 200);
        for (int v = 0; v < values_per_sensor; ++v)
            chart.SetChannelValue(first + v, -1, wave * 0.5 + v + s);
        chart.EndUpdate();
    }
    return ms_since(t0);
}

// Median and largest time, in ms, of a set of repaints.
struct repaint_figure {
    double median_ms, worst_ms;
};

// Full repaints of a 1920 x 1080 picture; every run looks at a slightly
// shifted range so nothing is reused from the run before.
template <class Paint>
repaint_figure repaint(strip_chart_model& chart, int runs, Paint paint)
{
    QImage image(1920, 1080, QImage::Format_RGB32);
    std::vector<double> times;
    // The current range is saved and set back after the runs, so later figures see the same view.
    const auto [lo, hi] = chart.drawn_x_range();
    // View mode is switched off for the runs and restored afterwards, so the SetXAxisRange calls
    // below set the range that is drawn.
    const bool view_mode = chart.ViewMode();
    chart.setViewMode(false);
    for (int i = 0; i < runs; ++i) {
        // Run 0 draws the saved range unchanged; each later run widens it by 1e-7 of its width per
        // side per run. For a one-day range, run 10 widens each side by 1e-6 day, about 0.09 s.
        const double shift = (hi - lo) * 1e-7 * i;
        chart.SetXAxisRange(lo - shift, hi + shift);
        const auto t0 = clock_type::now();
        // The painter is created and ended inside the timed part, so its setup and flush count
        // toward each figure.
        QPainter p(&image);
        paint(p, QRectF(0, 0, 1920, 1080), chart);
        p.end();
        times.push_back(ms_since(t0));
    }
    chart.SetXAxisRange(lo, hi);
    chart.setViewMode(view_mode);
    const bench::spread s = bench::spread_of(times);
    return {s.median, s.max};
}

// A plain three-argument function, so it can be passed to repaint in the same way as
// paint_strip_chart_naive.
void decimated(QPainter& p, const QRectF& area, const strip_chart_model& chart)
{
    paint_strip_chart(p, area, chart);
}

void show_sixteen(strip_chart_model& chart)
{
    // Only channels 0, 8, ..., 120 stay visible: the first value of each of the 16 sensors.
    for (int c = 0; c < chart.ChannelCount(); ++c)
        chart.SetChannelVisible(c, c % values_per_sensor == 0);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::headless_by_default();
    QApplication app(argc, argv);
    long big_rows = 21000000;
    // Flags are read in order, so the last one wins: "--rows 5 --quick" gives 2,000,000 rows and
    // "--quick --rows 5" gives 5.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--quick"))
            big_rows = 2000000;
        else if (!std::strcmp(argv[i], "--rows") && i + 1 < argc)
            big_rows = std::stol(argv[++i]);
    }

    std::printf("strip chart benchmark (Rudlex shape: %d channels, %d set per row; 16 visible; 1920 px)\n\n",
                sensors * values_per_sensor, values_per_sensor);

    // ---- 1 M rows: decimated against naive ----
    {
        strip_chart_model chart;
        add_rudlex_channels(chart);
        // Sensors in turn, one BeginUpdate/EndUpdate per row.
        load_rudlex(chart, 1000000, false);
        chart.setViewMode(true);
        show_sixteen(chart);
        const auto fast = repaint(chart, 15, decimated);
        const auto naive = repaint(chart, 5, paint_strip_chart_naive);
        // The ratio is the naive median divided by the decimated median.
        std::printf(
            "repaint 1,000,000 rows, Rudlex shape : decimated %7.2f ms (worst %.2f), naive %8.2f ms (worst %.2f), "
            "ratio %.0fx\n",
            fast.median_ms, fast.worst_ms, naive.median_ms, naive.worst_ms, naive.median_ms / fast.median_ms);
    }
    {
        // Every visible channel set on every row: the densest picture.
        strip_chart_model chart;
        // 16 channels, all visible, with colours repeating every 8 channels.
        for (int c = 0; c < 16; ++c)
            chart.AddChannel("dense", 0x202020u * unsigned(c % 8) + 0x30);
        chart.BeginUpdate();
        for (int r = 0; r < 1000000; ++r) {
            // Rows one second apart; each value stays within 50±40 plus 0 to 6, so between 10 and
            // 96.
            chart.AddRow(45000 + r * second);
            for (int c = 0; c < 16; ++c)
                chart.SetChannelValue(c, -1, 50 + 40 * std::sin(r / (3000.0 + 500 * c)) + (r % 7));
        }
        chart.EndUpdate();
        chart.setViewMode(true);
        const auto fast = repaint(chart, 15, decimated);
        const auto naive = repaint(chart, 3, paint_strip_chart_naive);
        std::printf(
            "repaint 1,000,000 rows, 16 dense ch. : decimated %7.2f ms (worst %.2f), naive %8.2f ms (worst %.2f), "
            "ratio %.0fx\n",
            fast.median_ms, fast.worst_ms, naive.median_ms, naive.worst_ms, naive.median_ms / fast.median_ms);
    }

    // ---- the big Rudlex load ----
    {
        // Freed heap from the earlier sections goes back to the system first, so that rss0 is a
        // low baseline and the resident growth below belongs to this chart.
        malloc_trim(0);
        const long rss0 = rss_kb();
        strip_chart_model chart;
        add_rudlex_channels(chart);
        int repaints = 0;
        chart.changed = [&] { ++repaints; };
        const double ms = load_rudlex(chart, big_rows, false);
        // Nine values per row: the eight cells plus the row's x.
        const double values = double(big_rows) * (values_per_sensor + 1);
        // Dividing by ms and then by 1000 gives millions per second. For example, 21,000,000 rows
        // in 7,000 ms give 168,000,000 cells / 7,000 / 1,000 = 24 M values/s.
        std::printf(
            "\nappend %ld Rudlex rows (BeginUpdate/AddRow/8 values/EndUpdate per row): %.0f ms, "
            "%.1f M values/s (%.1f M cells + rows), %.1f M rows/s\n",
            big_rows, ms, double(big_rows) * values_per_sensor / ms / 1000, values / ms / 1000,
            double(big_rows) / ms / 1000);
        // Bytes per row as the chart counts them in memory_bytes, next to the resident growth
        // since rss0 (kB * 1024 / rows).
        std::printf("storage %ld rows: %.1f bytes/row counted (%.2f GB), %.1f bytes/row resident\n", big_rows,
                    double(chart.memory_bytes()) / double(big_rows), double(chart.memory_bytes()) / 1e9,
                    double(rss_kb() - rss0) * 1024 / double(big_rows));

        chart.setViewMode(true);
        show_sixteen(chart);
        const auto fast = repaint(chart, 15, decimated);
        std::printf("repaint %ld rows, all rows in view   : %7.2f ms median, %.2f ms worst\n", big_rows, fast.median_ms,
                    fast.worst_ms);
        // With view mode off, SetXAxisRange sets the range that is drawn: last - 0.5 to last is
        // the final half day, since x counts days.
        chart.setViewMode(false);
        const double last = chart.RowX(-1);
        chart.SetXAxisRange(last - 0.5, last);
        const auto half_day = repaint(chart, 15, decimated);
        std::printf("repaint %ld rows, half a day in view : %7.2f ms median, %.2f ms worst\n", big_rows,
                    half_day.median_ms, half_day.worst_ms);

        // Cursor look-ups: by x and sample-and-hold values.
        std::mt19937 rng(3);
        // Cursor x positions are drawn uniformly between the first and last row's x. Summing the
        // results into sink and printing it as the checksum makes every look-up's result used.
        const double first_x = chart.RowX(0);
        const int lookups = 1000000;
        double sink = 0;
        auto t0 = clock_type::now();
        for (int i = 0; i < lookups; ++i)
            sink += chart.RowAtX(first_x + (last - first_x) * (rng() / double(rng.max())));
        // ms * 1e6 / lookups is nanoseconds per look-up.
        const double by_x = ms_since(t0) * 1e6 / lookups;
        t0 = clock_type::now();
        for (int i = 0; i < lookups; ++i)
            sink += chart.ChannelValue(int(rng() % 128), int(rng() % unsigned(chart.RowCount())));
        const double value_ns = ms_since(t0) * 1e6 / lookups;
        std::printf("look-up at %ld rows: RowAtX %.0f ns, ChannelValue %.0f ns (checksum %.0f)\n", big_rows, by_x,
                    value_ns, sink);
    }

    // ---- single calls against one call per row, 2,000,000 rows each ----
    // In turns, five times, fresh charts each time: one load alone moves by
    // a third with where the heap happens to place its blocks.
    {
        const long rows = 2000000;
        std::vector<double> single_ms, bulk_ms;
        // Both methods run in every turn on charts built afresh with the same limits; the median
        // of the five turns is reported.
        for (int turn = 0; turn < 5; ++turn) {
            strip_chart_model single, bulk;
            add_rudlex_channels(single);
            add_rudlex_channels(bulk);
            single_ms.push_back(load_rudlex(single, rows, false));
            bulk_ms.push_back(load_rudlex_bulk(bulk, rows));
        }
        std::printf(
            "\nappend %ld Rudlex rows, median of 5: SetChannelValue %.1f M values/s, SetNewestRowValues "
            "%.1f M values/s\n",
            rows, double(rows) * values_per_sensor / bench::median(single_ms) / 1000,
            double(rows) * values_per_sensor / bench::median(bulk_ms) / 1000);
    }

    // ---- sensors in random order: no regular stride to exploit ----
    {
        strip_chart_model chart;
        add_rudlex_channels(chart);
        const long rows = 2000000;
        // Same load as above but with sensors in random order; bytes per row shows the storage
        // when there is no fixed stride.
        const double ms = load_rudlex(chart, rows, true);
        std::printf("\nRudlex rows in random sensor order, %ld rows: %.1f bytes/row, %.1f M values/s\n", rows,
                    double(chart.memory_bytes()) / double(rows), double(rows) * values_per_sensor / ms / 1000);
    }

    // ---- live chart ----
    {
        strip_chart_model chart;
        for (int c = 0; c < 6; ++c)
            chart.AddChannel("live", 0xFF);
        // A ring of 160,000 samples. The clock lambda returns `now`, which feed advances by
        // exactly half a second per sample.
        chart.setSampleCapacity(160000);
        double now = 45351.5;
        chart.set_clock([&] { return now; });
        auto feed = [&](int samples) {
            for (int i = 0; i < samples; ++i) {
                now += 0.5 * second;
                chart.BeginUpdate();
                // One sample index per tick, shared by all six channels of that sample.
                const int row = chart.NextSampleIndex();
                for (int c = 0; c < 6; ++c)
                    chart.SetChannelValue(c, row, 10 * c + (i % 50));
                chart.EndUpdate();
            }
        };
        // Exactly fills the ring's capacity.
        feed(160000);
        std::printf("\nlive chart, 6 channels, 160,000 samples: %.1f bytes/row", double(chart.memory_bytes()) / 160000);
        // 250,000 more samples, 410,000 in all, so the ring has wrapped. Bytes are still divided
        // by the 160,000-sample capacity.
        feed(250000);
        std::printf("; ring full after 410,000 samples: %.1f bytes/row\n", double(chart.memory_bytes()) / 160000);

        strip_chart_model wide;  // the Rudlex live window: 144 channels, 86,400 samples
        for (int c = 0; c < 144; ++c)
            wide.AddChannel("live", 0xFF);
        wide.setSampleCapacity(86400);
        wide.set_clock([&] { return now; });
        // 100,000 samples into an 86,400-sample ring, so it wraps. Unlike feed above, there is no
        // BeginUpdate/EndUpdate here.
        for (int i = 0; i < 100000; ++i) {
            now += 0.5 * second;
            const int row = wide.NextSampleIndex();
            for (int c = 0; c < 144; ++c)
                wide.SetChannelValue(c, row, c + (i % 50));
        }
        std::printf("live chart, 144 channels, ring of 86,400 samples: %.1f bytes/row\n",
                    double(wide.memory_bytes()) / 86400);
    }

    // ---- the Rudlex live window's chart: 16 sensors x 9 quantities, the
    // first of each sensor 2 px wide, four dashed; random values every half
    // second (the worst case: every column spans the whole scale) ----
    {
        strip_chart_model chart;
        for (int s = 0; s < 16; ++s)
            for (int q = 0; q < 9; ++q)
                chart.AddChannel("live", 0x101010u * unsigned(s) + 0x40, q >= 1 && q <= 4 ? q : 0, q == 0 ? 2 : 1);
        chart.setSampleCapacity(86400);
        // The scale 0 to 150 covers the random values rng() % 150, which run from 0 to 149.
        chart.SetYAxisRange(0, 150);
        chart.setYAxisTickMajorCount(7);
        chart.setYAxisTickMinorCount(4);
        double now = 46000.0;
        chart.set_clock([&] { return now; });
        std::mt19937 rng(7);
        auto feed = [&] {
            now += 0.5 * second;
            chart.BeginUpdate();
            const int row = chart.NextSampleIndex();
            for (int c = 0; c < 144; ++c)
                chart.SetChannelValue(c, row, double(rng() % 150));
            chart.EndUpdate();
        };
        // 86,400 samples at half a second each fill the ring with twelve hours.
        for (int i = 0; i < 86400; ++i)
            feed();
        QImage image(736, 241, QImage::Format_RGB32);
        std::printf(
            "\nRudlex live chart, 144 channels, 86,400 random samples, 736 x 241 px, one sample between "
            "repaints:\n");
        for (const auto& [name, span] : {std::pair{"2 min", 120.0}, std::pair{"24 h", 86400.0}}) {
            chart.setXAxisMin(0);
            // The span is converted to days: "2 min" is 120/86400 of a day and "24 h" is one day.
            chart.setXAxisMax(span * second);
            std::vector<double> times;
            for (int i = 0; i < 100; ++i) {
                // A new sample arrives before each repaint but outside the timed part.
                feed();
                const auto t0 = clock_type::now();
                QPainter painter(&image);
                paint_strip_chart(painter, QRectF(image.rect()), chart, false);
                painter.end();
                times.push_back(ms_since(t0));
            }
            const bench::spread s = bench::spread_of(times);
            std::printf("  at \"%s\": repaint median %.2f ms, worst %.2f ms\n", name, s.median, s.max);
        }
    }
    return 0;
}
