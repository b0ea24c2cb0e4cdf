// Feeds arbitrary bytes as a Varnox log through the reader (into a chart
// model) and then searches polar records in every hour that has records.
// Every record handed on goes through the polar picture and both bar charts,
// with the log's header and with an engine made up from the input bytes.
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "varnox/bar_values.h"
#include "varnox/polar_picture.h"
#include "varnox/reader_host.h"
#include "varnox/polar_search.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace lumetrix;

namespace {

QString log_path()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("20240301Va_fuzz_%1.xlg").arg(QCoreApplication::applicationPid()));
    return path;
}

// A small deterministic generator seeded from the input.
struct bytes_random {
    std::uint64_t state;
    explicit bytes_random(const std::uint8_t* data, std::size_t size) : state(1469598103934665603ull)
    {
        for (std::size_t i = 0; i < size; ++i)
            state = (state ^ data[i]) * 1099511628211ull;
        state |= 1;
    }
    std::uint64_t next()
    {
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    }
    int in(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    std::int16_t any16() { return std::int16_t(next()); }
    // Mostly the meaningful values, sometimes anything.
    std::int16_t pick(std::initializer_list<int> usual)
    {
        if (next() % 4 == 0)
            return any16();
        return std::int16_t(usual.begin()[next() % usual.size()]);
    }
};

log_header made_up_engine(log_header h, bytes_random& r)
{
    h.numzyl = r.next() % 8 == 0 ? r.any16() : std::int16_t(r.in(-3, 30));
    h.enginetype = r.pick({2, 4, 0, 3});
    h.cylconf = r.pick({2, 4, 0, 3});
    h.alarmlevel = r.next() % 8 == 0 ? r.any16() : std::int16_t(r.in(-2, 7));
    h.dcalarmpercent = r.pick({0, 79, 80, 150, 199, 200});
    h.overspeed = r.pick({119, 120, 399, 400, 1399, 1400});
    static const char* const names[] = {"A1", "B1", "A12", "B", "1", "7", "x", "", "-3", "1e9", "&HFF"};
    for (std::size_t i = 0; i < 24; ++i) {
        h.firingangle[i] = r.next() % 3 == 0 ? r.any16() : std::int16_t(r.in(-720, 720));
        if (r.next() % 2 == 0)
            h.firingorder[i] = QString::fromLatin1(names[r.next() % std::size(names)]);
    }
    return h;
}

void require(bool ok)
{
    if (!ok)
        std::abort();
}

void check_finite(const display_list& d)
{
    for (const draw_op& op : d.ops) {
        if (op.what == draw_op::kind::line)
            require(std::isfinite(op.line.x1) && std::isfinite(op.line.y1) && std::isfinite(op.line.x2) &&
                    std::isfinite(op.line.y2));
        else
            require(std::isfinite(op.text.x) && std::isfinite(op.text.y));
    }
    const auto check_label = [](const std::optional<label_place>& l) {
        require(!l || (std::isfinite(l->left) && std::isfinite(l->top)));
    };
    for (std::size_t i = 0; i < 24; ++i)
        check_label(d.lblzyl[i]), check_label(d.lblzyl2[i]);
    check_label(d.lbl0deg), check_label(d.lblenddeg);
}

void check_bars(const bar_values& b)
{
    for (int i : b.indexes)
        require(i >= 0 && i <= 255);
    require(b.absolute.size() <= 24 && b.difference.size() == b.absolute.size());
}

void draw_everything(const log_header& header, const log_record& rec, const polar_settings& polar,
                     const bar_settings& bars)
{
    display_list d = draw_scale(header);
    draw_polar_picture(d, header, rec, polar, 1);
    check_finite(d);
    check_bars(speed_bars(header, rec, bars));
    check_bars(thermo_bars(header, rec, bars));
    const bar_labels labels = bar_label_layout(header, bars.speedbar_mode, speed_label_span);
    for (const auto& l : labels.lbl_bar)
        require(!l || (std::isfinite(l->left) && l->left >= 38 && l->left <= 38 + speed_label_span));
    plot_model plot;
    const bar_plot_setup setup = speed_plot_setup(header);
    apply_plot_setup(plot, setup);
    show_bars(plot, setup, speed_bars(header, rec, bars));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "varnox_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    set_date_order_override(date_order::day_first);

    {
        QFile f(log_path());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    varnox_log log;
    strip_chart_model chart;
    varnox_reader_host viewer;
    tagged_reader reader(log, chart, viewer);
    reader.open_logfile(log_path());

    // The moment: the first bytes choose seconds into each hour.
    const int offset = size >= 2 ? (data[0] << 8 | data[1]) % 3600 : 0;
    QStringList diagrams = log.parser.diagram_list;
    diagrams.append(QStringLiteral("TIME"));
    bytes_random random(data, size);
    const auto draw = [&](const log_record& rec) {
        const polar_settings polar{random.next() % 2 ? 999.0 : double(random.in(-5, 5)),
                                   random.next() % 2 ? 999.0 : 1e300};
        const bar_settings bars{random.pick({0, 1}), std::int16_t(random.in(-3, 200))};
        draw_everything(log.header, rec, polar, bars);
        draw_everything(made_up_engine(log.header, random), rec, polar, bars);
    };
    for (int h = 0; h < 24; ++h) {
        if (log.hour_index[h] == 0)
            continue;
        for (const QString& d : diagrams)
            load_polar_record(log, log_path(), log.log_date + (h * 3600 + offset) / 86400.0, d, draw);
    }
    return 0;
}
