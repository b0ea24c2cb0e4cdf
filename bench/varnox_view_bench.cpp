// The Varnox viewer, offscreen: loads a generated day-long log from the
// command line, prints the day to a PDF file, and does the same with a day of
// five LINEAR records a second. The PDF follows the page, not the rows.
//   varnox_view_bench [runs] [pdf-folder]   (default 3 prints of each day;
//   pdf-folder keeps the two PDF files there, to look at them)
#include "bench/bench_support.h"
#include "app/app_state.h"
#include "instruments/iStripChartX.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox/forms/frmvarnox.h"
#include "varnox/varnox_state.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumetrix;

namespace {

struct print_figures {
    double load_s = 0, print_s = 0;  // print: the median of the runs
    qint64 bytes = 0;
    int rows = 0;
};

print_figures print_day(const QString& folder, int per_second, int runs, const QString& keep_in)
{
    const QString log = folder + QStringLiteral("/20240301Va_view%1.xlg").arg(per_second);
    varnox_test::log_options options;
    options.seconds = 86400;
    options.linear_per_second = per_second;
    varnox_test::write_log(log, options);

    print_figures f;
    QElapsedTimer t;
    t.start();
    start_file = log;
    frmvarnox& w = frmvarnox::instance();
    while (w.reader().loading())
        QCoreApplication::processEvents();
    f.load_s = double(t.nsecsElapsed()) / 1e9;
    f.rows = w.StripChart->RowCount();

    const QString pdf = folder + QStringLiteral("/day%1.pdf").arg(per_second);
    iStripChartX::set_print_file_override(pdf);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        t.restart();
        w.print->trigger();
        times.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    f.print_s = bench::median(times);
    f.bytes = QFileInfo(pdf).size();
    if (!keep_in.isEmpty())
        QFile::copy(pdf, keep_in + QStringLiteral("/day%1.pdf").arg(per_second));
    iStripChartX::set_print_file_override(QString());
    w.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    start_file.clear();
    reset_varnox_state();
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::headless_by_default();
    QApplication app(argc, argv);
    install_desktop_conventions(app);
    set_date_order_override(date_order::day_first);
    const int runs = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 20) : 3;
    const QString keep_in = argc > 2 ? QDir(QString::fromLocal8Bit(argv[2])).absolutePath() : QString();

    QTemporaryDir dir;
    // The viewer reads and repairs the settings file of the current folder.
    QDir::setCurrent(dir.path());
    const print_figures one = print_day(dir.path(), 1, runs, keep_in);
    const print_figures five = print_day(dir.path(), 5, runs, keep_in);
    for (const auto& [label, f] : {std::pair{"1 record/s", one}, std::pair{"5 records/s", five}})
        std::printf("%-12s rows %7d  load %6.2f s  print to PDF %6.3f s (median of %d)  %8.1f kB\n", label, f.rows,
                    f.load_s, f.print_s, runs, double(f.bytes) / 1024.0);
    std::printf("PDF size, 5 records/s over 1 record/s: %.2fx (goals: under 0.5 s, under 2 MB, at most 1.5x)\n",
                one.bytes > 0 ? double(five.bytes) / double(one.bytes) : 0.0);
    return 0;
}
