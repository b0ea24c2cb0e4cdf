// Feeds arbitrary bytes as a Varnox log through the reader (into a chart
// model) and then searches polar records in every hour that has records.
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
    // Idle turns are harmless here; keep them rare so the fuzzer runs fast.
    reader.pacer().set_interval(1000);
    reader.open_logfile(log_path());

    // The moment: the first bytes choose seconds into each hour.
    const int offset = size >= 2 ? (data[0] << 8 | data[1]) % 3600 : 0;
    QStringList diagrams = log.parser.diagram_list;
    diagrams.append(QStringLiteral("TIME"));
    for (int h = 0; h < 24; ++h) {
        if (log.hour_index[h] == 0)
            continue;
        for (const QString& d : diagrams)
            load_polar_record(log, log_path(), log.log_date + (h * 3600 + offset) / 86400.0, d,
                              [](const log_record& r) { (void)r.values.size(); });
    }
    return 0;
}
