// tools/sample_logs as a new user runs it: each file it writes opens its own
// viewer and reads through that viewer's reader.
#include "launcher/dispatch.h"
#include "sensorlogs/reader_fixture.h"
#include "tests/logs/varnox_log_generator.h"
#include "varnox/varnox_fixture.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace lumetrix;

// Runs sample_logs once into a fresh temporary folder, passing its "logs" subfolder ahead of the
// test's own arguments; the folder is removed with the object.
struct sample_run {
    QTemporaryDir dir;
    // Stays -1 when the program does not finish within 120 seconds or crashes, so a hang never
    // passes as exit code 0.
    int exit_code = -1;
    QString out;

    explicit sample_run(const QStringList& arguments)
    {
        QProcess p;
        p.start(QStringLiteral(SAMPLE_LOGS_PROGRAM), QStringList{dir.filePath(QStringLiteral("logs"))} + arguments);
        if (p.waitForFinished(120'000) && p.exitStatus() == QProcess::NormalExit)
            exit_code = p.exitCode();
        // Standard output is kept so each failed assertion can print what the program said.
        out = QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    // With an empty name this yields the logs folder itself, which the argument test checks for.
    QString path(const char* name) const { return dir.filePath(QStringLiteral("logs/") + QLatin1String(name)); }
};

TEST(SampleLogs, EachFileOpensItsViewerAndReads)
{
    // One hour is 3600 seconds, which is why the Varnox chart below must hold exactly 3600 rows.
    const sample_run run({QStringLiteral("--hours"), QStringLiteral("1")});
    ASSERT_EQ(run.exit_code, 0) << run.out.toStdString();

    const QString varnox = run.path("20240312Va_sample.xlg");
    const QString rudlex = run.path("20240312Ru_sample.rlg");
    const QString zentor = run.path("20240312ZE_sample.zlg");
    for (const QString& path : {varnox, rudlex, zentor})
        EXPECT_TRUE(run.out.contains(QDir::toNativeSeparators(path))) << run.out.toStdString();
    EXPECT_EQ(choose_viewer(varnox), viewer_choice::varnox);
    EXPECT_EQ(choose_viewer(rudlex), viewer_choice::rudlex);
    EXPECT_EQ(choose_viewer(zentor), viewer_choice::zentor);

    {
        varnox_test::reader_bench b;
        ASSERT_EQ(b.reader.open_logfile(varnox), load_result::loaded);
        EXPECT_EQ(b.chart.RowCount(), 3600);
        EXPECT_EQ(b.chart.ChannelCount(), varnox_test::linear_channel_count);
        EXPECT_EQ(b.host.diagrams, QStringList({"Angular Signal", "Angular Acceleration"}));
        EXPECT_TRUE(b.host.messages.isEmpty()) << b.host.messages.join('|').toStdString();
    }
    // The expected evaluator sensor count for each system: 16 for Rudlex and 6 for Zentor.
    const struct {
        QString path;
        sensor_system system;
        int sensors;
    } sensor_logs[] = {{rudlex, sensor_system::rudlex, 16}, {zentor, sensor_system::zentor, 6}};
    for (const auto& log : sensor_logs) {
        testlog::reading r;
        r.run_file(log.system, log.path);
        ASSERT_TRUE(r.opened) << log.path.toStdString();
        EXPECT_EQ(r.eva.eva_nrsens, log.sensors) << log.path.toStdString();
        ASSERT_GT(r.chart.RowCount(), 0) << log.path.toStdString();
        // The stamps are read in this machine's date order: the rows lie in the sample's first hour.
        const QDate day(2024, 3, 12);
        // The first row must lie within the hour's first second and the last within its final
        // second, so the file covers the whole hour and nothing beyond it.
        EXPECT_GE(r.chart.RowX(0), testlog::x_at(day, 0, 0, 0)) << log.path.toStdString();
        EXPECT_LT(r.chart.RowX(0), testlog::x_at(day, 0, 0, 1)) << log.path.toStdString();
        EXPECT_GE(r.chart.RowX(r.chart.RowCount() - 1), testlog::x_at(day, 0, 59, 59)) << log.path.toStdString();
        EXPECT_LT(r.chart.RowX(r.chart.RowCount() - 1), testlog::x_at(day, 1, 0, 0)) << log.path.toStdString();
    }
}

TEST(SampleLogs, WrongArgumentsWriteNothing)
{
    // Each case is expected to be refused: a missing value, 0, 25, a value with trailing text, an
    // unknown option, and an extra folder argument.
    const QStringList cases[] = {{QStringLiteral("--hours")},
                                 {QStringLiteral("--hours"), QStringLiteral("0")},
                                 {QStringLiteral("--hours"), QStringLiteral("25")},
                                 {QStringLiteral("--hours"), QStringLiteral("2x")},
                                 {QStringLiteral("--days")},
                                 {QStringLiteral("second_folder")}};
    for (const QStringList& arguments : cases) {
        const sample_run run(arguments);
        // Exit code 2 together with a missing logs folder shows that the program rejects the
        // arguments before it writes anything.
        EXPECT_EQ(run.exit_code, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(QDir(run.path("")).exists()) << arguments.join(' ').toStdString();
    }
}

}  // namespace
