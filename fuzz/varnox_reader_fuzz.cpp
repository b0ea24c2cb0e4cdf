// Feeds arbitrary bytes as a Varnox log through the reader (into a chart
// model) and then searches polar records in every hour that has records.
// Every record handed on goes through the polar picture and both bar charts,
// with the log's header and with an engine made up from the input bytes.
#include "fuzz/varnox_fuzz_support.h"
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "varnox/reader_host.h"
#include "varnox/polar_search.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

using namespace lumetrix;
using namespace varnox_fuzz;

namespace {

QString log_path()
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("20240301Va_fuzz_%1.xlg").arg(QCoreApplication::applicationPid()));
    return path;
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
