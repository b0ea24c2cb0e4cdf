// The Zentor viewer's resize layout, screen check and event texts.
#include "sensorlogs/event_texts.h"
#include "sensorlogs/zentor_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumetrix;

TEST(ZentorLayout, NormalState)
{
    // With the default design and a 19080 x 9720 screen in the normal state, only the bottom frame
    // follows the screen (9720 - 1335 - 60 = 8325). Every other position and size is fixed, and
    // Image1 stays hidden.
    const auto r = zentor_layout(window_state::normal, 19080, 9720, zentor_design{}, false);
    EXPECT_EQ(r.frame2_top, 9720 - 1335 - 60);
    EXPECT_EQ(r.frame1_top, 120);
    EXPECT_EQ(r.frame1_height, 8085);
    EXPECT_EQ(r.frame1_width, 10485);
    EXPECT_EQ(r.frame7_top, 7080);
    EXPECT_EQ(r.frame8_left, 14160);
    EXPECT_EQ(r.frame8_top, 240);
    EXPECT_EQ(r.chart_top, 400);
    EXPECT_EQ(r.chart_top_in_frame1(), 280);
    EXPECT_EQ(r.chart_height, 6765);
    EXPECT_EQ(r.chart_width, 10215);
    EXPECT_EQ(r.sstab1_height, 8175);
    EXPECT_EQ(r.image1_top, 600);
    EXPECT_EQ(r.image1_left, 13680.0);
    EXPECT_EQ(r.image1_visible, false);
    EXPECT_EQ(r.frame3_height, 8175 - 470);
    EXPECT_EQ(r.frame5_top, 8175 - 470 - 600);
    EXPECT_EQ(r.frame4_top, 360 + 1800);
    EXPECT_EQ(r.text_gauge_top, 8175 - 470 - 1000);
    EXPECT_EQ(r.gauge_height, 8175 - 470 - 1500);
    EXPECT_FALSE(r.zoom_reset);
}

TEST(ZentorLayout, MinimizedTouchesOnlyTheGaugeFrame)
{
    zentor_design design;
    design.sstab1_height = 12000;  // as a maximized window left it
    // A minimized window with a zero screen size still derives the gauge frame from the design's
    // sstab1_height: 12000 - 470 = 11530, and the gauge is 11530 - 1500 = 10030. The
    // screen-dependent optionals stay empty, and zoom_reset follows the last argument.
    const auto r = zentor_layout(window_state::minimized, 0, 0, design, true);
    EXPECT_FALSE(r.frame2_top);
    EXPECT_FALSE(r.frame1_height);
    EXPECT_FALSE(r.frame7_top);
    EXPECT_FALSE(r.chart_height);
    EXPECT_FALSE(r.sstab1_height);
    EXPECT_FALSE(r.image1_visible);
    EXPECT_FALSE(r.image1_left);
    EXPECT_EQ(r.frame3_height, 12000 - 470);
    EXPECT_EQ(r.gauge_height, 12000 - 470 - 1500);
    EXPECT_TRUE(r.zoom_reset);
}

TEST(ZentorLayout, Maximized)
{
    zentor_design design;
    design.frame7_width = 6000;
    design.frame7_height = 900;
    struct row {
        const char* name;
        int sw, sh;
        bool image;
    };
    // free = sw - 8445 - 6000
    const row rows[] = {
        {"1280 x 800 screen", 19200, 11400, true},
        {"free 4600 leaves Image1 alone", 8445 + 6000 + 4600, 11400, false},
        {"free 4601 shows it", 8445 + 6000 + 4601, 11400, true},
        {"1920 x 1080 screen", 28800, 15600, true},
        {"very wide screen", 200000, 15600, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto l = zentor_layout(window_state::maximized, r.sw, r.sh, design, false);
        // The expected values are derived from the screen size. For 19200 x 11400, frame2_top is
        // 11400 - 1345 = 10055 and sstab1_height is 10055 - 120 = 9935.
        const int frame2_top = r.sh - 1335 - 10;
        EXPECT_EQ(l.frame2_top, frame2_top);
        EXPECT_EQ(l.frame1_height, r.sh - 120 - 20);
        EXPECT_EQ(l.frame1_width, r.sw - 8520 - 100);
        // For sh 11400, frame7_top is 11260 - 900 - 1335 - 800 = 8225, so the chart height is 8225
        // - 500 = 7725.
        const int frame7_top = (r.sh - 140) - 900 - 1335 - 800;
        EXPECT_EQ(l.frame7_top, frame7_top);
        EXPECT_EQ(l.chart_top, 400);
        EXPECT_EQ(l.chart_top_in_frame1(), 280);
        EXPECT_EQ(l.chart_height, frame7_top - 500);
        EXPECT_EQ(l.chart_width, r.sw - 8620 - 300);
        EXPECT_EQ(l.sstab1_height, frame2_top - 120);
        EXPECT_EQ(l.frame3_height, frame2_top - 120 - 470);
        EXPECT_EQ(l.gauge_height, frame2_top - 120 - 470 - 1500);
        // A maximized window never sets frame8_left.
        EXPECT_FALSE(l.frame8_left);
        if (r.image) {
            // Computing in 64 bits keeps the subtraction from wrapping for any int width.
            const std::int64_t free = std::int64_t(r.sw) - 8445 - 6000;
            EXPECT_EQ(l.image1_visible, true);
            // For sw 19200, free is 4755 and image1_left is 6800 + 2377.5 = 9177.5. Odd free
            // values give half units, which is why the comparison is against a double.
            EXPECT_EQ(l.image1_left, 6000 + 800 + free / 2.0);
            EXPECT_EQ(l.image1_top, frame7_top + 100);
        } else {
            EXPECT_FALSE(l.image1_visible);
            EXPECT_FALSE(l.image1_left);
            EXPECT_FALSE(l.image1_top);
        }
    }
}

TEST(ZentorLayout, ResizeGivesUpTheEnlargedChart)
{
    // In every window state, zoom_reset simply mirrors the last argument.
    for (auto state : {window_state::normal, window_state::maximized, window_state::minimized}) {
        EXPECT_TRUE(zentor_layout(state, 19200, 11400, zentor_design{}, true).zoom_reset);
        EXPECT_FALSE(zentor_layout(state, 19200, 11400, zentor_design{}, false).zoom_reset);
    }
}

TEST(ZentorLayout, SizesNeverNegative)
{
    // The loop tries extreme and negative screen sizes and design fields. The check treats an
    // empty optional as 0 and requires every size to be at least 0.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    zentor_design odd;
    odd.frame1_left = hi;
    odd.frame1_top = lo;
    odd.frame7_width = lo;
    odd.sstab1_height = -5;
    for (const auto& design : {zentor_design{}, odd})
        for (auto state : {window_state::normal, window_state::maximized, window_state::minimized})
            for (int sw : {lo, -1, 0, 100, hi})
                for (int sh : {lo, 0, 1500, hi}) {
                    const auto l = zentor_layout(state, sw, sh, design, false);
                    // frame3_height and gauge_height are wrapped in std::optional<int> so the
                    // braced list has a single element type.
                    for (const auto& size :
                         {l.frame1_height, l.frame1_width, l.chart_height, l.chart_width, l.sstab1_height,
                          std::optional<int>(l.frame3_height), std::optional<int>(l.gauge_height)})
                        EXPECT_GE(size.value_or(0), 0) << sw << " x " << sh;
                }
}

TEST(ZentorScreenCheck, Sizes)
{
    struct row {
        int w, h;
        bool warns;
    };
    // According to these rows, 1272 x 792 is the smallest size that passes. Dropping either
    // dimension by one (1271 or 791) produces a warning, as does a zero size.
    const row rows[] = {
        {1280, 800, false}, {1272, 792, false}, {1920, 1080, false}, {1271, 1024, true},
        {1920, 791, true},  {1024, 768, true},  {0, 0, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(zentor_screen_warning(r.w, r.h).has_value(), r.warns) << r.w << " x " << r.h;
    // The message embeds the actual width and height and uses CR LF line breaks.
    EXPECT_EQ(*zentor_screen_warning(1271, 1024), QStringLiteral("Current usable resolution is 1271 x 1024 dots\r\n"
                                                                 "Screen does not fulfil the minimum requirements !\r\n"
                                                                 "\r\n"
                                                                 "It must have at least 1280 x 800 dots !"));
    EXPECT_STREQ(zentor_screen_warning_title, "WARNING !");
}

TEST(ZentorEvents, CodeTexts)
{
    struct row {
        std::int16_t code, sensnr;
        std::optional<QString> text;
    };
    // Codes that include the sensor number print it as given, even when it is negative. The codes
    // 23 to 32, 38 to 41, 43, 0 and -1 have no text.
    const row rows[] = {
        {1, 0, QStringLiteral("Measure Started")},
        {8, 3, QStringLiteral("Alarm Relay 2 OFF")},
        {9, 3, QStringLiteral("Sensor 3 Ready")},
        {14, 12, QStringLiteral("Sensor 12 Oil Quality Mainalarm OFF")},
        {18, -2, QStringLiteral("Sensor -2 Temperature Mainalarm OFF")},
        {22, 0, QStringLiteral("EvaError CPU EEPROM")},
        {23, 1, std::nullopt},
        {32, 1, std::nullopt},
        {33, 0, QStringLiteral("Sensor 0 POWERUP BUSY")},
        {37, 6, QStringLiteral("Sensor 6 UNREQUESTED sensor type")},
        {38, 1, std::nullopt},
        {41, 1, std::nullopt},
        {42, 1, QStringLiteral("Pre-Alarm confirmed by user")},
        {43, 1, std::nullopt},
        {0, 1, std::nullopt},
        {-1, 1, std::nullopt},
    };
    for (const auto& r : rows)
        EXPECT_EQ(zentor_event_text(r.code, r.sensnr), r.text) << r.code;
}

TEST(ZentorEvents, AppendsStampedLines)
{
    const QDateTime now(QDate(2024, 3, 7), QTime(9, 5, 2));
    // Each known event is appended as a line stamped MM-dd-yyyy HH:mm:ss and ended with CR LF.
    QString text = set_event_text(QString(), 1, 0, now);
    EXPECT_EQ(text, QStringLiteral("03-07-2024 09:05:02 Measure Started\r\n"));
    // Adding 14 hours to 09:05:02 gives 23:05:02 on the same day.
    text = set_event_text(text, 9, 4, now.addSecs(3600 * 14));
    EXPECT_EQ(text, QStringLiteral("03-07-2024 09:05:02 Measure Started\r\n"
                                   "03-07-2024 23:05:02 Sensor 4 Ready\r\n"));
    // Code 23 has no text, so the log comes back unchanged.
    EXPECT_EQ(set_event_text(text, 23, 4, now), text);
}

TEST(ZentorEvents, KeepsTheLastSixtyThousandCharacters)
{
    const QDateTime now(QDate(2024, 3, 7), QTime(9, 5, 2));
    const QString line = QStringLiteral("03-07-2024 09:05:02 Measure Started\r\n");
    // This string is exactly 60000 characters, which is still within the limit.
    const QString exactly = QString(59999, QLatin1Char('x')) + QLatin1Char('y');
    // The result exceeds 60000 characters, so trimming must happen before the new line is
    // appended, not after.
    EXPECT_EQ(set_event_text(exactly, 1, 0, now), exactly + line);

    const QString over = QLatin1Char('a') + exactly;  // 60001 characters
    // At 60001 characters the oldest character is dropped first, and then the line is appended.
    const QString kept = set_event_text(over, 1, 0, now);
    EXPECT_EQ(kept, exactly + line);
    // Trimmed even when no line follows.
    EXPECT_EQ(set_event_text(over, 43, 0, now), exactly);

    // CR LF counts two.
    const QString crlf = QString(59999, QLatin1Char('x')) + QStringLiteral("\r\n");
    // A 60001-character log ending in CR LF loses one leading x. Both CR and LF are counted as
    // characters.
    EXPECT_EQ(set_event_text(crlf, 43, 0, now), QString(59998, QLatin1Char('x')) + QStringLiteral("\r\n"));
}

TEST(ZentorEvents, InfoLines)
{
    const QDateTime now(QDate(2023, 12, 31), QTime(23, 59, 59));
    // An info line is the message prefixed by '#' and the timestamp.
    EXPECT_EQ(info_line(QStringLiteral("unit started"), now), QStringLiteral("#12-31-2023 23:59:59 unit started\r\n"));
    // An empty message still keeps the space after the timestamp.
    EXPECT_EQ(info_line(QString(), now), QStringLiteral("#12-31-2023 23:59:59 \r\n"));
    // The bool selects the event file (true, code 3) or the log file (false, code 2) in the
    // failure text.
    EXPECT_EQ(info_file_failure(false),
              QStringLiteral("Directory for Logfile doesn't exist, start setup Installation ! 2"));
    EXPECT_EQ(info_file_failure(true),
              QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation ! 3"));
}
