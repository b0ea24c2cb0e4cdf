// Shows moments of a generated day-long Varnox log in the three picture
// windows (offscreen): the polar picture and both bar charts, each moment
// timed from the first call until all three windows have painted, against the
// two second passes alone.
//   varnox_pictures_bench [hours]   (default 24)
#include "bench/bench_support.h"
#include "varnox/varnox_state.h"
#include "platform/controls.h"
#include "platform/date_time.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/forms/frmdetailedpic.h"
#include "varnox/forms/polar_windows.h"
#include "varnox/polar_search.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"
#include "varnox/viewer_settings.h"
#include "instruments/strip_chart_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lumetrix;

namespace {

struct moment_times {
    double whole = 0, search = 0, compute = 0, paint = 0;  // ms
};

}  // namespace

int main(int argc, char** argv)
{
    // The headless default is set before the QApplication is built, so the three windows can open
    // and paint without a display.
    bench::headless_by_default();
    QApplication app(argc, argv);
    install_desktop_conventions(app);
    // At least two hours here, and at most 24.
    const int hours = argc > 1 ? std::clamp(std::atoi(argv[1]), 2, 24) : 24;
    set_date_order_override(date_order::day_first);

    QTemporaryDir dir;
    const QString path = varnox_test::write_bench_log(dir.path(), hours);
    if (path.isEmpty())
        return 1;
    varnox_log log;
    strip_chart_model chart;
    varnox_reader_host host;
    tagged_reader reader(log, chart, host);
    reader.open_logfile(path);
    std::printf("log: %d hours, %.1f MB, %d cylinders\n", hours, QFileInfo(path).size() / 1048576.0,
                int(log.header.numzyl));

    const QString names[] = {QStringLiteral("Angular Acceleration"), QStringLiteral("Angular Signal")};
    // The settings are read once, and the same values are used for every record drawn.
    const polar_settings settings = varnox_setup.polar();
    // 21 moments late in different hours.
    std::vector<double> moments;
    for (int m = 0; m < 21; ++m)
        moments.push_back(log.log_date + ((hours - 21 + m + 24 * 21) % hours * 3600 + 59 * 60 + 49 + m % 4) / 86400.0);

    std::vector<moment_times> shown;
    int records = 0;
    for (double when : moments) {
        // Each moment's split. compute holds polar_windows_begin plus the drawing done inside the
        // callbacks. search holds each pass's time minus that drawing. paint runs from
        // polar_windows_end to the last repaint.
        moment_times t;
        QElapsedTimer whole;
        whole.start();
        QElapsedTimer part;
        part.start();
        polar_windows_begin(log.header);
        t.compute += part.nsecsElapsed() / 1e6;
        for (int row = 0; row < 2; ++row) {
            double drawing = 0;
            part.restart();
            // Drawing time is summed inside the callback so that it can be taken out of the pass's
            // own time. records counts callbacks and is printed against two per moment.
            load_polar_record(log, path, when, names[row], [&](const log_record& rec) {
                QElapsedTimer d;
                d.start();
                polar_windows_show_record(log.header, rec, settings, row);
                drawing += d.nsecsElapsed() / 1e6;
                ++records;
            });
            t.search += part.nsecsElapsed() / 1e6 - drawing;
            t.compute += drawing;
        }
        part.restart();
        polar_windows_end();
        app.processEvents();  // a window shown for the first time paints once it is exposed
        // repaint paints at once, so the paint figure includes the painting of all three windows
        // rather than a queued request.
        frmdetailedpic::instance().repaint();
        frmbarpic::instance().repaint();
        Frmbarpic2::instance().repaint();
        t.paint = part.nsecsElapsed() / 1e6;
        t.whole = whole.nsecsElapsed() / 1e6;
        shown.push_back(t);
    }

    // The same second passes with nothing drawn.
    std::vector<double> alone;
    // Each moment searched again for both names with an empty callback, giving the cost of the
    // second passes without drawing.
    for (double when : moments) {
        QElapsedTimer t;
        t.start();
        for (const QString& name : names)
            load_polar_record(log, path, when, name, [](const log_record&) {});
        alone.push_back(t.nsecsElapsed() / 1e6);
    }

    // The first moment is left out of the medians and worst case; it is printed on its own as the
    // one where the windows are created.
    const std::vector<moment_times> later(shown.begin() + 1, shown.end());
    // The pointer to member picks one field from each later moment, so the same helper yields the
    // whole, search, compute and paint columns.
    const auto column = [&](double moment_times::*field) {
        std::vector<double> v;
        for (const moment_times& t : later)
            v.push_back(t.*field);
        return v;
    };
    const std::vector<double> whole = column(&moment_times::whole);
    std::printf("records drawn: %d of %zu\n", records, moments.size() * 2);
    std::printf("first moment (windows created): %7.2f ms (second pass %.2f, computation %.2f, paint %.2f)\n",
                shown[0].whole, shown[0].search, shown[0].compute, shown[0].paint);
    // The worst moment is the one with the largest whole time, and its split is printed alongside
    // it.
    const moment_times& worst = *std::max_element(
        later.begin(), later.end(), [](const moment_times& a, const moment_times& b) { return a.whole < b.whole; });
    std::printf("later moments: median %7.2f ms, worst %7.2f ms (second pass %.2f, computation %.2f, paint %.2f)\n",
                bench::median(whole), worst.whole, worst.search, worst.compute, worst.paint);
    std::printf("  split (medians): second pass %.2f, computation %.2f, paint %.2f ms\n",
                bench::median(column(&moment_times::search)), bench::median(column(&moment_times::compute)),
                bench::median(column(&moment_times::paint)));
    std::printf("two second passes alone: median %7.2f ms, worst %7.2f ms\n", bench::median(alone),
                *std::max_element(alone.begin(), alone.end()));
    std::printf("whole / second passes: %.2f x\n", bench::median(whole) / bench::median(alone));
    polar_windows_unload();
    return 0;
}
