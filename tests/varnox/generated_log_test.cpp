// A generated, realistic log through the reader and the second pass: what
// the file says is what the chart, the header and the polar records hold.
#include "tests/logs/varnox_log_generator.h"
#include "varnox_fixture.h"

#include "varnox/polar_search.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace varnox_test;

namespace {

// Converts each text with std::stoi, so a record value that is not an integer throws and fails the
// test instead of being compared.
std::vector<int> as_numbers(const std::vector<std::string>& texts)
{
    std::vector<int> out;
    for (const std::string& t : texts)
        out.push_back(std::stoi(t));
    return out;
}

TEST(GeneratedLog, AnHourLoadsIntoChartHeaderAndMenus)
{
    reader_bench b;
    log_options options;
    // The log starts at 10:00:00 (36000 seconds) and covers one hour, so one row per second gives
    // the 3600 rows checked below.
    options.first_second = 10 * 3600;
    options.seconds = 3600;
    const QString path = b.write(QByteArray::fromStdString(generate_log(options)));
    ASSERT_EQ(b.reader.open_logfile(path), load_result::loaded);

    ASSERT_EQ(b.chart.ChannelCount(), linear_channel_count);
    for (int c = 0; c < linear_channel_count; ++c)
        EXPECT_EQ(b.chart.ChannelTitle(c), linear_titles[std::size_t(c)]);
    ASSERT_EQ(b.chart.RowCount(), 3600);
    // Checks the first two rows, the middle and the last, where off-by-one errors in time or row
    // order would show.
    for (const int row : {0, 1, 1799, 3599}) {
        const int second = options.first_second + row;
        // X is a day fraction: each row adds 1/86400, e.g. row 1799 lies at 10:00:00 plus
        // 1799/86400 of a day.
        EXPECT_NEAR(b.chart.RowX(row), at(10, 0, 0) + row / 86400.0, 1e-9) << row;
        const auto written = linear_values(second);
        // Scaled values are drawn as whole numbers, halves to the even neighbour.
        for (int c = 0; c < linear_channel_count; ++c)
            EXPECT_EQ(b.chart.ChannelValue(c, row),
                      std::nearbyint(written[std::size_t(c)] * linear_scales[std::size_t(c)]))
                << row << " " << c;
    }

    EXPECT_EQ(b.host.diagrams, QStringList({"Angular Signal", "Angular Acceleration"}));
    EXPECT_EQ(b.host.comments, QStringList({" hour 10 started "}));
    EXPECT_EQ(b.log.header.numzyl, 6);
    EXPECT_EQ(b.log.header.enginetype, 2);
    EXPECT_EQ(b.log.header.firingorder[1], "5");
    EXPECT_EQ(b.log.header.firingangle[5], 60);
    EXPECT_EQ(b.log.header.ratedspeed, 750);
    EXPECT_EQ(b.log.log_date, march_1());
    // The log covers only 10:00:00 to 10:59:59, so hour 10 alone has a nonzero index.
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(b.log.hour_index[std::size_t(h)] != 0, h == 10) << h;
}

TEST(GeneratedLog, TheSecondPassFindsTheWrittenPolarRecords)
{
    reader_bench b;
    log_options options;
    // The log covers 13:30:00 to 13:49:59, so 13:45:00 lies well inside it.
    options.first_second = 13 * 3600 + 1800;
    options.seconds = 1200;
    // Engine type 4 with lettered cylinder names checks that firing order and angles other than
    // the six-inline defaults pass through the reader.
    options.engine.enginetype = 4;
    options.engine.cylconf = 2;
    options.engine.firingorder = {"A1", "B1", "A3", "B3", "A2", "B2"};
    options.engine.firingangle = {0, 120, 120, 120, 120, 120};
    const QString path = b.write(QByteArray::fromStdString(generate_log(options)));
    ASSERT_EQ(b.reader.open_logfile(path), load_result::loaded);

    for (const polar_diagram d : {polar_diagram::signal, polar_diagram::acceleration}) {
        std::vector<log_record> drawn;
        // 13:45:02 lies nearest to the record written at 13:45:00.
        const polar_result r = load_polar_record(b.log, path, at(13, 45, 2), QString::fromLatin1(diagram_name(d)),
                                                 [&](const log_record& rec) { drawn.push_back(rec); });
        ASSERT_EQ(r, polar_result::drawn) << diagram_name(d);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].time, "13:45:00");
        EXPECT_EQ(drawn[0].name, diagram_name(d));
        EXPECT_EQ(drawn[0].kind, "POLAR");
        ASSERT_EQ(drawn[0].values.size(), 256u);
        // The drawn values must equal the generator's samples for 13:45:00, which is 49500
        // seconds, under this same engine.
        EXPECT_EQ(as_numbers(drawn[0].values), polar_samples(d, 13 * 3600 + 45 * 60, options.engine));
    }
}

TEST(GeneratedLog, PolarRecordsLookLikeAnEngine)
{
    for (const int enginetype : {2, 4}) {
        engine_design engine;
        engine.enginetype = enginetype;
        // The generator's sample positions where each cylinder fires, one per cylinder.
        const std::vector<int> firing = firing_samples(engine);
        ASSERT_EQ(firing.size(), 6u);
        EXPECT_EQ(firing[0], 0);
        EXPECT_EQ(firing[1], enginetype == 2 ? 42 : 21);  // 60 of 360 or of 720 degrees
        const std::vector<int> signal = polar_samples(polar_diagram::signal, 3600, engine);
        const std::vector<int> periods = polar_samples(polar_diagram::acceleration, 3600, engine);
        ASSERT_EQ(signal.size(), 256u);
        ASSERT_EQ(periods.size(), 256u);
        // The thermosignal peaks at each firing position and rests near 479 between.
        for (const int f : firing)
            EXPECT_GT(signal[std::size_t(f)], 490) << enginetype << " " << f;
        // Ten samples after the first firing lies before the next firing at 21 or 42, so the
        // signal is at rest there.
        EXPECT_NEAR(signal[std::size_t(firing[0] + 10)], 479, 6);
        // Periods round 703828.8 / 750 = 938, the rated speed.
        double sum = 0;
        for (const int p : periods)
            sum += p;
        // A mean within 3 of 938.4 holds for both engine types, so the period level does not
        // depend on them.
        EXPECT_NEAR(sum / 256, 938.4, 3) << enginetype;
        // The same second gives the same record; another second another one.
        EXPECT_EQ(polar_samples(polar_diagram::signal, 3600, engine), signal);
        EXPECT_NE(polar_samples(polar_diagram::signal, 3610, engine), signal);
    }
}

}  // namespace
