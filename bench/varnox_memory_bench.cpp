// Peak memory and load time of the Varnox reader over hostile files (wide
// records, random bytes, a 100 MB line, deep nesting, ...) and over the
// generated day-long log. Each file loads in a process of its own, whose peak
// resident size is the figure, against the goal: under four times the file's
// size plus 100 MB.
//   varnox_memory_bench            (all files, the large ones included)
//   varnox_memory_bench --load P   (one load; prints its figures)
#include "bench/bench_support.h"
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "tests/logs/varnox_hostile_logs.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace lumetrix;

namespace {

// The process's own peak resident size (VmHWM: since its start, not its parent's).
double peak_mb()
{
    return static_cast<double>(bench::rss_kib("VmHWM:")) / 1024.0;
}

int load_one(const QString& path)
{
    set_date_order_override(date_order::day_first);
    const double before = peak_mb();
    varnox_log log;
    strip_chart_model chart;
    varnox_reader_host host;
    tagged_reader reader(log, chart, host);
    QElapsedTimer t;
    t.start();
    reader.open_logfile(path);
    const double seconds = double(t.nsecsElapsed()) / 1e9;
    std::printf("%d %d %.3f %.1f %.1f\n", chart.RowCount(), reader.elements().refused(), seconds, peak_mb(), before);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--load")
        return load_one(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    std::vector<varnox_test::hostile_log> logs = varnox_test::hostile_logs(true);
    logs.insert(logs.begin(), {"generated 24-hour log", 21'000'000,
                               [](const QString& p) {
                                   varnox_test::log_options day;
                                   day.seconds = 86400;
                                   return varnox_test::write_log(p, day);
                               },
                               86400});
    std::printf("%-32s %9s %9s %9s %9s %8s %8s  %s\n", "file", "size MB", "peak MB", "goal MB", "start MB", "load s",
                "rows", "refused");
    bool all_met = true;
    for (const varnox_test::hostile_log& l : logs) {
        const QString path = dir.filePath(QStringLiteral("20240301Va_memory.xlg"));
        if (!l.write(path)) {
            std::printf("%s: cannot be written\n", l.name);
            return 1;
        }
        const double size = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), path});
        child.waitForFinished(-1);
        int rows = 0, refused = 0;
        double seconds = 0, peak = 0, start = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%d %d %lf %lf %lf", &rows, &refused, &seconds,
                        &peak, &start)
            != 5) {
            std::printf("%-32s the load did not finish\n", l.name);
            all_met = false;
            continue;
        }
        const double goal = 4 * size + 100;
        all_met = all_met && peak < goal;
        std::printf("%-32s %9.1f %9.1f %9.1f %9.1f %8.2f %8d  %d%s\n", l.name, size, peak, goal, start, seconds, rows,
                    refused, peak < goal ? "" : "  OVER THE GOAL");
        QFile::remove(path);
    }
    std::printf("goal (peak < 4 x size + 100 MB) %s\n", all_met ? "met by every file" : "NOT met");
    return all_met ? 0 : 1;
}
