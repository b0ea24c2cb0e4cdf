// The second pass on a log that changed after the first pass: the input is
// read as a log (first pass), then the file is cut short, grown or rewritten,
// and the polar records of every hour are searched in what the file now is.
// Every record handed on goes through the polar picture and both bar charts.
//   input: byte 0 the change, byte 1 where it applies, then the log.
#include "fuzz/varnox_fuzz_support.h"
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "varnox/polar_search.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QByteArray>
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
        QDir::temp().filePath(QStringLiteral("20240301Va_second_%1.xlg").arg(QCoreApplication::applicationPid()));
    return path;
}

bool write_file(const QByteArray& bytes)
{
    QFile f(log_path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// What the file becomes between the two passes.
QByteArray changed(const QByteArray& log, std::uint8_t change, std::uint8_t where)
{
    const qsizetype at = log.size() * where / 256;
    switch (change % 5) {
    case 0:  // cut short (a log being replaced, a copy cut off)
        return log.left(at);
    case 1:  // grown: the unit wrote on (here: its last part again)
        return log + log.mid(at);
    case 2: {  // rewritten with a piece taken out: every position after it moves
        const qsizetype length = 1 + where % 97;
        return log.left(at) + log.mid(at + length);
    }
    case 3: {  // rewritten with the same length, its digits changed
        QByteArray out = log;
        for (qsizetype i = at; i < out.size(); ++i)
            if (out[i] >= '0' && out[i] <= '9')
                out[i] = char('0' + (out[i] - '0' + 1 + where) % 10);
        return out;
    }
    default:  // replaced by another log of which only the start is alike
        return log.left(at) + QByteArray(log.size() - at, '\n');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "varnox_second_pass_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    set_date_order_override(date_order::day_first);
    if (size < 2)
        return 0;

    const QByteArray log(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    if (!write_file(log))
        return 0;
    varnox_log loaded;
    strip_chart_model chart;
    varnox_reader_host viewer;
    tagged_reader reader(loaded, chart, viewer);
    reader.open_logfile(log_path());
    if (!write_file(changed(log, data[0], data[1])))
        return 0;

    QStringList diagrams = loaded.parser.diagram_list;
    diagrams.append(QStringLiteral("TIME"));
    bytes_random random(data, size);
    const auto draw = [&](const log_record& rec) {
        const polar_settings polar{random.next() % 2 ? 999.0 : double(random.in(-5, 5)), 999.0};
        const bar_settings bars{random.pick({0, 1}), std::int16_t(random.in(-3, 200))};
        draw_everything(loaded.header, rec, polar, bars);
        draw_everything(made_up_engine(loaded.header, random), rec, polar, bars);
    };
    for (int h = 0; h < 24; ++h) {
        if (loaded.hour_index[h] == 0)
            continue;
        for (const int second : {0, data[1] * 14, 3599})
            for (const QString& d : diagrams)
                load_polar_record(loaded, log_path(), loaded.log_date + (h * 3600 + second) / 86400.0, d, draw);
    }
    QFile::remove(log_path());
    return 0;
}
