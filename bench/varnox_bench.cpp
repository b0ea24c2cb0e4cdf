// Loads a generated day-long Varnox log (header, ten tags, one LINEAR record
// a second, a 256-sample POLAR record for each of two diagrams every ten
// seconds, a comment an hour) into a chart model, against a plain line-split
// read of the same file, and times the second pass late in an hour.
//   varnox_bench [hours] [runs] [keep-as]   (default 24 hours, 5 runs; keep-as
//   also writes the generated log to that path, to open it in the viewer)
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "platform/line_reader.h"
#include "varnox/reader_host.h"
#include "varnox/polar_search.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

using namespace lumetrix;

namespace {

std::string generate(int hours)
{
    std::string out;
    out.reserve(std::size_t(hours) * 1'000'000);
    auto line = [&](const std::string& s) {
        out += s;
        out += "\r\n";
    };
    line("<HEADER>");
    for (const char* key : {"<ENGINETYPE>2</ENGINETYPE>", "<CYLCONF>4</CYLCONF>", "<NUMZYL>6</NUMZYL>",
                            "<ALARMLEVEL>2</ALARMLEVEL>", "<PREALARMLEVEL>1</PREALARMLEVEL>",
                            "<RATEDSPEED>750</RATEDSPEED>", "<OVERSPEED>860</OVERSPEED>",
                            "<FIRINGORDER>1 5 3 6 2 4</FIRINGORDER>", "<FIRINGANGLE>0 60 60 60 60 60</FIRINGANGLE>",
                            "<FWVERS>3.02</FWVERS>", "<VERSION>1.52</VERSION>", "<EVASNR>VX-10442</EVASNR>",
                            "<DCALARMPERCENT>100</DCALARMPERCENT>", "<LOGDATE>20240301</LOGDATE>"})
        line(key);
    line("</HEADER>");
    for (const char* key : {"<XAXISMIN>0</XAXISMIN>", "<XAXISSPAN>1</XAXISSPAN>", "<YAXISMIN>0</YAXISMIN>",
                            "<YAXISSPAN>1000</YAXISSPAN>", "<XAXISTICKS>6</XAXISTICKS>",
                            "<BACKGROUNDCOLOR>&HC0C0C0</BACKGROUNDCOLOR>"})
        line(key);
    line("<STRUCTURE>");
    const char* tags[][4] = {
        {"T0", "TIME", "", ""},           {"T1", "Speed", "rpm", "1"},       {"T2", "Thermo", "mV", "0.1"},
        {"T3", "DC level", "%", "1"},     {"T4", "Alarm", "", "1"},          {"T5", "Load", "%", "0.5"},
        {"T6", "Oil temp", "C", "0.1"},   {"T7", "Water temp", "C", "0.1"},  {"T8", "Angular Signal", "mV", "1"},
        {"T9", "Angular Acceleration", "rad/s2", "0.01"},
    };
    int colour = 0x0000FF;
    for (const auto& t : tags) {
        line(std::string("<") + t[0] + ">");
        line(std::string("<NAME>") + t[1] + "</NAME>");
        if (*t[2])
            line(std::string("<UNIT>") + t[2] + "</UNIT>");
        if (*t[3])
            line(std::string("<SCALE>") + t[3] + "</SCALE>");
        line("<COLOR>" + std::to_string(colour) + "</COLOR>");
        colour = (colour * 7 + 0x1234) & 0xFFFFFF;
        line(std::string("</") + t[0] + ">");
    }
    line("<REC1>");
    line("<LINEAR>T0 T1 T2 T3 T4 T5 T6 T7</LINEAR>");
    line("</REC1>");
    for (const auto& [rec, tag] : {std::pair{"REC2", "T8"}, std::pair{"REC3", "T9"}}) {
        line(std::string("<") + rec + ">");
        std::string fields = "T0";
        for (int i = 0; i < 256; ++i)
            fields += std::string(" ") + tag;
        line("<POLAR>" + fields + "</POLAR>");
        line(std::string("</") + rec + ">");
    }
    line("</STRUCTURE>");
    line("<DATA>");
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> jitter(-30, 30);
    char time[16];
    for (int s = 0; s < hours * 3600; ++s) {
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        if (s % 3600 == 0)
            line("<!-- hour " + std::to_string(s / 3600) + " started -->");
        std::string rec = std::string("<REC1>") + time;
        for (int base : {750, 4790, 42, 0, 85, 812, 655})
            rec += " " + std::to_string(base + (base ? jitter(rng) : 0));
        line(rec + "</REC1>");
        if (s % 10 == 0) {
            for (const char* r : {"REC2", "REC3"}) {
                std::string p = std::string("<") + r + ">" + time;
                for (int i = 0; i < 256; ++i)
                    p += " " + std::to_string(479 + int(60 * std::sin(i * 0.0245)) + jitter(rng) / 6);
                line(p + "</" + r + ">");
            }
        }
    }
    line("</DATA>");
    return out;
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int hours = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 24) : 24;
    set_date_order_override(date_order::day_first);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("20240301Va_bench.xlg"));
    {
        const std::string text = generate(hours);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.data(), qint64(text.size()));
    }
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
    std::sort(model.begin(), model.end());
    std::sort(plain.begin(), plain.end());
    std::sort(load.begin(), load.end());
    const double p = plain[runs / 2], l = load[runs / 2];
    std::printf("plain line read : %8.1f ms  %8.1f MB/s  (%lld lines, median of %d)\n", p * 1e3, mb(size) / p,
                lines, runs);
    std::printf("open_logfile    : %8.1f ms  %8.1f MB/s  (%d chart rows, median of %d)\n", l * 1e3, mb(size) / l,
                rows, runs);
    std::printf("load / plain    : %8.2f x\n", l / p);
    std::printf("chart model only: %8.1f ms  (%d rows x %d channels, median of %d)\n", model[runs / 2] * 1e3, rows,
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
    std::sort(search.begin(), search.end());
    std::printf("second pass at %02d:59:5x: %6.2f ms median, %6.2f ms worst (%d samples drawn per search)\n",
                late_hour, search[search.size() / 2], search.back(), drawn / 21);
    return 0;
}
