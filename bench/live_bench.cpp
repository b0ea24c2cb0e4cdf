// One refresh tick of both live windows (6 Varnox units, 6 Rudlex systems,
// every chart ring full, every channel shown), with the repaint the event
// loop then does, at "2 min" and at "24 h"; the memory of a full slot; and
// the server's latency with the windows closed and open.
// Runs offscreen. Usage: live_bench [ticks per resolution, default 200]
#include "bench/bench_support.h"
#include "app/app_state.h"
#include "app/settings.h"
#include "instruments/iPlotX.h"
#include "instruments/iStripChartX.h"
#include "modbus/forms/frmRuTCPdata.h"
#include "modbus/forms/frmVarnox_TCP.h"
#include "modbus/forms/frmVaTCPdata.h"
#include "modbus/live_feed.h"
#include "modbus/modbus_state.h"
#include "platform/controls.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <modbus.h>
#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

using namespace lumetrix;

namespace {

long resident_kib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Every register of both systems' blocks changes a little each tick.
void vary_store(std::mt19937& rng)
{
    for (int u = 0; u < live_slots; ++u) {
        const int b = reg_base + 110 * u;
        modbus_reg.set(b + 1, std::uint16_t(60 + rng() % 40));
        modbus_reg.set(b + 2, std::uint16_t(1400 + rng() % 200));
        modbus_reg.set(b + 3, std::uint16_t(10000 + rng() % 5000));
        modbus_reg.set(b + 4, std::uint16_t(60 + rng() % 40));
        modbus_reg.set(b + 5, std::uint16_t(60 + rng() % 40));
        modbus_reg.set(b + 7, std::uint16_t(rng() & 0xE0));
        modbus_reg.set(b + 11, 12);
        for (int k = 0; k < 12; ++k) {
            modbus_reg.set(b + 12 + k, std::uint16_t(1400 + rng() % 200));
            modbus_reg.set(b + 36 + k, std::uint16_t(rng() % 20));
            modbus_reg.set(b + 62 + k, std::uint16_t(50 + rng() % 50));
            modbus_reg.set(b + 86 + k, std::uint16_t(rng() % 20));
        }
    }
    for (int n = 0; n < live_slots; ++n) {
        const int b = reg_base_RU + 210 * n;
        for (int r = 1; r < 164; ++r)
            modbus_reg.set(b + r, std::uint16_t(rng() % 150));
        modbus_reg.set(b + 196, 1);
        modbus_reg.set(b + 197, 16);
        modbus_reg.set(b + 198, 25);
    }
}

constexpr int changed_controls = 7;
const char* const changed_names[changed_controls] = {"Varnox chart", "Varnox sensor frame", "angle plot", "thermo plot",
                                                     "Rudlex chart", "Rudlex gauge frame",  "relay frame"};

// The tick alone; the tick with the repaint the event loop then does of
// what it changed (the windows are exposed offscreen, so this is the
// screen's own repaint path); and a picture of each whole window.
struct measured {
    bench::spread tick_only, total, varnox_paint, rudlex_paint;  // ms
    bench::spread each[changed_controls];
    int chart_paints = 0;
};

// Each control of the visible tabs that a tick changes, drawn into a picture.
void picture_changed(frmVaTCPdata& va, frmRuTCPdata& ru, std::vector<double> (&each_ms)[changed_controls])
{
    const int u = va.SSTab1->currentIndex(), n = ru.SSTab2->currentIndex();
    int i = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{va.chart[u], va.Frame_sensor[u], va.iPlotX_angle[u], va.iPlotX_thermo[u],
                                         ru.iStripChartX1[n], ru.Frame3[n], ru.Frame_relais[n]}) {
        const auto start = std::chrono::steady_clock::now();
        w->grab();
        each_ms[i++].push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

measured measure(frmVaTCPdata& va, frmRuTCPdata& ru, int ticks, double& now, std::mt19937& rng)
{
    std::vector<double> tick_ms, total_ms, va_ms, ru_ms;
    std::vector<double> each_ms[changed_controls];
    using ms = std::chrono::duration<double, std::milli>;
    const int u = va.SSTab1->currentIndex(), n = ru.SSTab2->currentIndex();
    const int paints_before = va.chart[u]->paint_count() + ru.iStripChartX1[n]->paint_count();
    for (int t = 0; t < ticks; ++t) {
        vary_store(rng);
        now += 0.5 / 86400.0;
        // Ticks come half a second apart: past the charts' repaint throttle.
        std::this_thread::sleep_for(std::chrono::milliseconds(105));
        const auto start = std::chrono::steady_clock::now();
        va.tick();
        ru.tick();
        const auto ticked = std::chrono::steady_clock::now();
        QApplication::processEvents();
        const auto repainted = std::chrono::steady_clock::now();
        tick_ms.push_back(ms(ticked - start).count());
        total_ms.push_back(ms(repainted - start).count());

        const auto pictured = std::chrono::steady_clock::now();
        va.grab();
        const auto va_pictured = std::chrono::steady_clock::now();
        ru.grab();
        va_ms.push_back(ms(va_pictured - pictured).count());
        ru_ms.push_back(ms(std::chrono::steady_clock::now() - va_pictured).count());
        picture_changed(va, ru, each_ms);
    }
    measured m{
        bench::spread_of(tick_ms), bench::spread_of(total_ms), bench::spread_of(va_ms), bench::spread_of(ru_ms), {}, 0};
    for (int i = 0; i < changed_controls; ++i)
        m.each[i] = bench::spread_of(each_ms[i]);
    // Repaints by the event loop only: the pictures above paint through
    // render(), which is counted too, twice per tick and chart.
    m.chart_paints = va.chart[u]->paint_count() + ru.iStripChartX1[n]->paint_count() - paints_before - 4 * ticks;
    return m;
}

// 12 libmodbus connections, each alternating a 110-register write and read,
// against the server window on this thread for `seconds`.
struct load_figures {
    double per_second = 0, p50_ms = 0, p99_ms = 0, p999_ms = 0, max_ms = 0;
};

load_figures client_load(std::uint16_t port, double seconds, const std::function<void()>& each_half_second)
{
    constexpr int connections = 12;
    std::vector<std::vector<double>> latencies(connections);
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < connections; ++c)
        clients.emplace_back([&, c] {
            modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
            modbus_set_response_timeout(ctx, 5, 0);
            if (modbus_connect(ctx) == -1) {
                modbus_free(ctx);
                return;
            }
            std::vector<std::uint16_t> regs(110, std::uint16_t(c));
            for (int i = 0; !stop; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const int base = 20000 + 110 * c;
                const int done = (i % 2 == 0) ? modbus_write_registers(ctx, base, 110, regs.data())
                                              : modbus_read_registers(ctx, base, 110, regs.data());
                if (done != 110)
                    break;
                latencies[std::size_t(c)].push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            modbus_close(ctx);
            modbus_free(ctx);
        });
    QEventLoop loop;
    QTimer half_second;
    QObject::connect(&half_second, &QTimer::timeout, &loop, [&] { each_half_second(); });
    half_second.start(500);
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    stop = true;
    // The server must keep answering until every client has left.
    while (std::any_of(clients.begin(), clients.end(), [](std::thread& t) { return t.joinable(); })) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        for (auto& t : clients)
            if (t.joinable() && stop) {
                QApplication::processEvents(QEventLoop::AllEvents, 50);
                t.join();
            }
    }
    std::vector<double> all;
    for (auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    if (all.empty())
        return {};
    auto at = [&](double q) { return all[std::min(all.size() - 1, std::size_t(q * double(all.size())))]; };
    return {double(all.size()) / seconds, at(0.5), at(0.99), at(0.999), all.back()};
}

void print_load(const char* what, const load_figures& f)
{
    std::printf("12 connections, %s: %.0f req/s, p50 %.3f ms, p99 %.3f ms, p99.9 %.3f ms, max %.2f ms\n", what,
                f.per_second, f.p50_ms, f.p99_ms, f.p999_ms, f.max_ms);
}

// The round of median throughput.
load_figures median_round(std::vector<load_figures> rounds)
{
    std::sort(rounds.begin(), rounds.end(),
              [](const load_figures& a, const load_figures& b) { return a.per_second < b.per_second; });
    return rounds[rounds.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    bench::headless_by_default();
    QApplication app(argc, argv);
    install_desktop_conventions(app);
    const int ticks = argc > 1 ? std::max(200, std::atoi(argv[1])) : 200;

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    for (const char* key : {"xy_tmv", "xy_theff", "xy_theff_AC", "xy_tha"})
        write_ini(QString::fromLatin1(key), QStringLiteral(" 1"));
    write_ini(QStringLiteral("max_sys"), QStringLiteral(" 6"));
    write_ini(QStringLiteral("max_sys_RU"), QStringLiteral(" 6"));

    frmVarnox_TCP::listen_port = 0;
    frmVarnox_TCP& server = frmVarnox_TCP::instance();
    const std::uint16_t port = server.server()->port();
    // Rounds of 3 s; the median round counts, a shared machine's noise
    // swinging a single round's throughput by a third.
    const double load_seconds = 3;
    constexpr int load_rounds = 3;
    std::vector<load_figures> closed;
    for (int r = 0; r < load_rounds; ++r)
        closed.push_back(client_load(port, load_seconds, [] {}));

    const long rss_start = resident_kib();
    frmVaTCPdata& va = frmVaTCPdata::instance();
    frmRuTCPdata& ru = frmRuTCPdata::instance();
    va.stop_timer();
    ru.stop_timer();
    va.show_modeless();
    ru.show_modeless();
    // Shown and exposed before anything is measured.
    QApplication::processEvents();

    // One pinned clock for every chart, half a second per tick.
    double now = 46000.0;
    auto clock = [&now] { return now; };
    for (int s = 0; s < live_slots; ++s) {
        va.chart[s]->set_clock(clock);
        ru.iStripChartX1[s]->set_clock(clock);
    }

    // Fill every ring through the feed the tick uses, a day and more back.
    std::mt19937 rng(7);
    const auto fill_start = std::chrono::steady_clock::now();
    const int varnox_rows = va.chart[0]->SampleCapacity();
    const int rudlex_rows = ru.iStripChartX1[0]->SampleCapacity();
    LiveRec rec;
    LiveRecRU rec_ru;
    for (int row = 0; row < std::max(varnox_rows, rudlex_rows); ++row) {
        now += 0.5 / 86400.0;
        rec.tsig = int(rng() % 100), rec.rpm = 1400 + int(rng() % 200), rec.tmv = 12000;
        for (int s = 0; s < live_slots; ++s) {
            if (row < varnox_rows)
                feed_varnox_sample(*va.chart[s], view_of(rec));
            if (row < rudlex_rows) {
                rec_ru.omc_rel[std::size_t(row % 16)] = std::int16_t(rng() % 100);
                feed_rudlex_sample(*ru.iStripChartX1[s], rec_ru);
            }
        }
    }
    const double fill_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - fill_start).count();
    const long rss_full = resident_kib();

    std::printf("live_bench: 6 + 6 slots, rings full (Varnox %d rows, Rudlex %d rows), filled in %.1f s\n",
                va.chart[0]->RowCount(), ru.iStripChartX1[0]->RowCount(), fill_s);
    std::printf("memory_bytes per full slot: Varnox %zu (%.1f bytes/sample), Rudlex %zu (%.1f bytes/sample)\n",
                va.chart[0]->memory_bytes(), double(va.chart[0]->memory_bytes()) / varnox_rows,
                ru.iStripChartX1[0]->memory_bytes(), double(ru.iStripChartX1[0]->memory_bytes()) / rudlex_rows);
    std::printf("resident growth for both windows with 6 + 6 full slots: %.1f MiB\n",
                double(rss_full - rss_start) / 1024.0);

    for (int res : {0, 3}) {
        va.opt_res[res]->click();
        ru.opt_res[res]->click();
        const measured m = measure(va, ru, ticks, now, rng);
        const char* name = res == 0 ? "2 min" : "24 h";
        std::printf(
            "tick of both windows with the repaint of their visible tabs at \"%s\" (%d ticks, %d chart repaints): "
            "median %.2f ms, p99 %.2f ms, max %.2f ms\n",
            name, ticks, m.chart_paints, m.total.median, m.total.p99, m.total.max);
        std::printf("  of which the tick alone: median %.2f ms, p99 %.2f ms, max %.2f ms\n", m.tick_only.median,
                    m.tick_only.p99, m.tick_only.max);
        std::printf(
            "  a picture of the whole Varnox window: median %.2f ms, max %.2f ms; of the whole Rudlex window: "
            "median %.2f ms, max %.2f ms\n",
            m.varnox_paint.median, m.varnox_paint.max, m.rudlex_paint.median, m.rudlex_paint.max);
        std::printf("  pictures of the changed controls, medians:");
        for (int i = 0; i < changed_controls; ++i)
            std::printf("%s %s %.2f ms", i == 0 ? "" : ",", changed_names[i], m.each[i].median);
        std::printf("\n");
    }
    // The windows at "24 h" with full rings, ticking and repainting on their
    // own timers through the event loop, as on a screen.
    va.start_timer();
    ru.start_timer();
    std::vector<load_figures> open;
    for (int r = 0; r < load_rounds; ++r)
        open.push_back(client_load(port, load_seconds, [&] { now += 0.5 / 86400.0; }));
    for (const load_figures& f : closed)
        print_load("live windows closed", f);
    for (const load_figures& f : open)
        print_load("both live windows open at \"24 h\", rings full", f);
    const load_figures c = median_round(closed), o = median_round(open);
    std::printf("median rounds: throughput open/closed %.2f, p99 open/closed %.2f, max open %.2f ms\n",
                o.per_second / c.per_second, o.p99_ms / c.p99_ms, o.max_ms);
    va.unload();
    ru.unload();
    server.unload();
    return 0;
}
