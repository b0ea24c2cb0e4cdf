// Loads a generated day-long Varnox log (header, ten tags, one LINEAR record
// a second, a 256-sample POLAR record for each of two diagrams every ten
// seconds, a comment an hour) into a chart model, against a plain line-split
// read of the same file, and times the second pass late in an hour.
//   varnox_bench [hours] [runs] [keep-as]   (default 24 hours, 5 runs; keep-as
//   also writes the generated log to that path, to open it in the viewer)
#include "bench/bench_support.h"
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "platform/line_reader.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox/polar_search.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace lumetrix;

namespace {

double mb(double bytes)
{
    return bytes / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int hours = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 24) : 24;
    set_date_order_override(date_order::day_first);

    QTemporaryDir dir;
    const QString path = varnox_test::write_bench_log(dir.path(), hours);
    if (path.isEmpty())
        return 1;
    if (argc > 3)
        QFile::copy(path, QString::fromLocal8Bit(argv[3]));
    const double size = double(QFileInfo(path).size());
    std::printf("log: %d hours, %.1f MB\n", hours, mb(size));

    const int runs = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 100) : 5;
    std::vector<double> plain, load;
    long long lines = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        line_reader reader;
        reader.open(path);
        std::string_view l;
        lines = 0;
        std::size_t bytes = 0;
        while (reader.read_line(l)) {
            ++lines;
            bytes += l.size();
        }
        plain.push_back(t.nsecsElapsed() / 1e9);
        if (bytes == 0)
            std::printf("nothing read\n");
    }
    int rows = 0;
    varnox_log log;
    for (int run = 0; run < runs; ++run) {
        strip_chart_model chart;
        varnox_reader_host host;
        tagged_reader reader(log, chart, host);
        QElapsedTimer t;
        t.start();
        reader.open_logfile(path);
        load.push_back(t.nsecsElapsed() / 1e9);
        rows = chart.RowCount();
        log.last_rec_time.clear();
        log.same_time_count = 0;
    }
    // The same load in the viewer's 20 ms steps: what stepping costs.
    std::vector<double> stepped;
    int steps = 0;
    for (int run = 0; run < runs; ++run) {
        strip_chart_model chart;
        varnox_reader_host host;
        tagged_reader reader(log, chart, host);
        QElapsedTimer t;
        t.start();
        steps = 0;
        if (reader.begin_load(path) == load_result::loaded)
            while (reader.step(step_budget{0, 0, 20}) == load_status::reading)
                ++steps;
        stepped.push_back(t.nsecsElapsed() / 1e9);
        log.last_rec_time.clear();
        log.same_time_count = 0;
    }
    // The chart model's own share: the same rows and values straight into a model.
    std::vector<double> model;
    const int channels = log.parser.channel_list.size();
    for (int run = 0; run < runs; ++run) {
        strip_chart_model chart;
        for (int c = 0; c < channels; ++c)
            chart.AddChannel(QString::number(c), 0);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> value(0, 1000);
        std::vector<double> values(std::size_t(rows) * std::size_t(channels));
        for (double& v : values)
            v = value(rng);
        QElapsedTimer t;
        t.start();
        for (int r = 0; r < rows; ++r) {
            chart.BeginUpdate();
            chart.AddRow(log.log_date + r / 86400.0);
            for (int c = 0; c < channels; ++c)
                chart.SetChannelValue(c, -1, values[std::size_t(r) * std::size_t(channels) + std::size_t(c)]);
        }
        chart.EndUpdate();
        model.push_back(t.nsecsElapsed() / 1e9);
    }
    const double p = bench::median(plain), l = bench::median(load);
    std::printf("plain line read : %8.1f ms  %8.1f MB/s  (%lld lines, median of %d)\n", p * 1e3, mb(size) / p, lines,
                runs);
    std::printf("open_logfile    : %8.1f ms  %8.1f MB/s  (%d chart rows, median of %d)\n", l * 1e3, mb(size) / l, rows,
                runs);
    std::printf("load / plain    : %8.2f x\n", l / p);
    std::printf("20 ms steps     : %8.1f ms  (%d steps, median of %d)\n", bench::median(stepped) * 1e3, steps + 1,
                runs);
    std::printf("chart model only: %8.1f ms  (%d rows x %d channels, median of %d)\n", bench::median(model) * 1e3, rows,
                channels, runs);

    // Second pass late in an hour: the search reads the hour up to the moment.
    const int late_hour = std::min(hours - 1, 13);
    std::vector<double> search;
    int drawn = 0;
    for (int run = 0; run < 21; ++run) {
        const double when = log.log_date + (late_hour * 3600 + 59 * 60 + 51 + run % 3) / 86400.0;
        QElapsedTimer t;
        t.start();
        const polar_result r = load_polar_record(log, path, when, QStringLiteral("Angular Signal"),
                                                 [&](const log_record& rec) { drawn += int(rec.values.size()); });
        search.push_back(t.nsecsElapsed() / 1e6);
        if (r != polar_result::drawn)
            std::printf("second pass: no record drawn (%d)\n", int(r));
    }
    const bench::spread s = bench::spread_of(search);
    std::printf("second pass at %02d:59:5x: %6.2f ms median, %6.2f ms worst (%d samples drawn per search)\n", late_hour,
                s.median, s.max, drawn / 21);
    return 0;
}
