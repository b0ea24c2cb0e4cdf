// Writes one day of each kind of log the program reads into a folder, for
// trying the viewers without a logger at hand:
//
//   sample_logs DIR [--hours N]
//
// Varnox with both polar diagrams, Rudlex with 16 sensors and a parameter
// record, Zentor with 6 sensors; their dated names open the right viewer.
// Rudlex and Zentor stamps follow this machine's date order, as a logger's do.
#include "app/log_kinds.h"
#include "platform/date_time.h"
#include "tests/logs/sensor_log_generator.h"
#include "tests/logs/varnox_log_generator.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const QDate sample_day(2024, 3, 12);

int usage()
{
    std::fprintf(stderr, "usage: sample_logs DIR [--hours N]   (N from 1 to 24, default 24)\n");
    return 2;
}

bool report(const QString& path, bool written, const char* what)
{
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
        return false;
    }
    std::printf("%s  (%.1f MB): %s\n", qPrintable(QDir::toNativeSeparators(path)), double(QFileInfo(path).size()) / 1e6,
                what);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QString folder;
    int hours = 24;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hours") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 24)
                return usage();
            hours = int(n);
        } else if (argv[i][0] == '-' || !folder.isEmpty()) {
            return usage();
        } else {
            folder = QString::fromLocal8Bit(argv[i]);
        }
    }
    if (folder.isEmpty())
        return usage();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(QDir::toNativeSeparators(folder)));
        return 1;
    }
    const QDir dir(folder);
    const QString day = sample_day.toString(QStringLiteral("yyyyMMdd"));
    // Dated names that the launcher hands to the right viewer.
    const auto sample_path = [&](lumetrix::log_system system) {
        const lumetrix::log_kind& kind = lumetrix::log_kind_of(system);
        return dir.filePath(day + kind.prefix + QStringLiteral("_sample.") + kind.ext);
    };
    const int seconds = hours * 3600;
    bool ok = true;

    varnox_test::log_options varnox;
    varnox.seconds = seconds;
    varnox.logdate = day.toStdString();
    const QString varnox_path = sample_path(lumetrix::log_system::varnox);
    ok &= report(varnox_path, varnox_test::write_log(varnox_path, varnox),
                 "Varnox, 7 channels, \"Angular Signal\" and \"Angular Acceleration\" polar diagrams");

    const bool day_first = lumetrix::system_date_order() == lumetrix::date_order::day_first;
    lumetrix::testlog::log_options rudlex;
    rudlex.system = lumetrix::sensor_system::rudlex;
    rudlex.sensors = 16;
    rudlex.start = QDateTime(sample_day, QTime(0, 0));
    rudlex.seconds = seconds;
    rudlex.day_first = day_first;
    const QString rudlex_path = sample_path(lumetrix::log_system::rudlex);
    ok &= report(rudlex_path, lumetrix::testlog::write_log(rudlex_path, rudlex),
                 "Rudlex, 16 sensors, parameter record, an event every hour");

    lumetrix::testlog::log_options zentor = rudlex;
    zentor.system = lumetrix::sensor_system::zentor;
    zentor.sensors = 6;
    const QString zentor_path = sample_path(lumetrix::log_system::zentor);
    ok &= report(zentor_path, lumetrix::testlog::write_log(zentor_path, zentor),
                 "Zentor, 6 sensors, parameter record, an event every hour");
    return ok ? 0 : 1;
}
