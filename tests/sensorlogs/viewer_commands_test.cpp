// Parameter window texts, show none / show all, chart zoom, print header.
#include "tests/logs/sensor_log_generator.h"
#include "sensorlogs/parameter_texts.h"
#include "sensorlogs/viewer_commands.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// A generated 16-sensor Rudlex record marked valid with -1; rudlex_parameter_texts gives nothing
// once the flag is 0.
evaluator_parameters rudlex_record()
{
    auto e = testlog::generated_parameters(sensor_system::rudlex, 16);
    e.eva_para_valid = -1;
    return e;
}

}  // namespace

TEST(RudlexParameterWindow, FieldsAndTexts)
{
    const auto fields = rudlex_parameter_fields();
    EXPECT_STREQ(fields[0].caption, "Evaluator ID Code");
    EXPECT_STREQ(fields[0].box, "txt_idcode");
    // Field index is not top order: field 12 sits at 4800, below field 21 at 4440, and field 13
    // heads the right column at 1560.
    EXPECT_STREQ(fields[13].caption, "Main Alarmlevel2");
    EXPECT_TRUE(fields[13].right_column);
    EXPECT_EQ(fields[13].top, 1560);
    EXPECT_STREQ(fields[21].caption, "Temp.Diff.  Alarm inhibit temperature");
    EXPECT_EQ(fields[21].top, 4440);
    EXPECT_EQ(fields[12].top, 4800);

    const auto texts = rudlex_parameter_texts(rudlex_record());
    ASSERT_TRUE(texts);
    const std::array<QString, 22> expected = {
        "05R12", "RU 4.21 2023 ", "R0047113", "16", "70", "50", "95", "90", "300", "20", "15",
        "1000",  "950",           "OFF",      "3",  "1",  "1",  "16", "60", "40",  "1",  "-200",
    };
    // All 22 boxes of the valid record in field order; box 13 reads OFF for the generated alarm
    // level.
    EXPECT_EQ(*texts, expected);

    auto e = rudlex_record();
    e.malarmlevel2 = 0;
    // A Rudlex level of 0 shows as the digit, not as OFF.
    EXPECT_EQ((*rudlex_parameter_texts(e))[13], QStringLiteral("0"));
    e.eva_para_valid = 0;
    // With the valid flag at 0 no texts come back at all.
    EXPECT_FALSE(rudlex_parameter_texts(e));

    const auto blank = rudlex_parameter_blank_texts();
    // Blank texts: eight spaces for the ID box, empty strings for the other 21.
    EXPECT_EQ(blank[0], QStringLiteral("        "));
    for (std::size_t i = 1; i < blank.size(); ++i)
        EXPECT_TRUE(blank[i].isEmpty());
}

TEST(ZentorParameterWindow, Texts)
{
    const auto fields = zentor_parameter_fields();
    EXPECT_STREQ(fields[6].caption, "Main Alarmlevel2");
    // Zentor box names start with a capital T, unlike the Rudlex txt_ names.
    EXPECT_STREQ(fields[6].box, "Txt_malarmlevel2");

    // The Zentor set has no valid flag to test; a Rudlex level of 100 shows as it is.
    auto zentor = testlog::generated_parameters(sensor_system::zentor, 6);
    zentor.malarmlevel2 = 100;
    auto view = zentor_parameter_texts(zentor);
    // A known ID gives the system line in colour 0xFF at size 16; ID and serial carry their
    // captions as prefixes.
    EXPECT_EQ(view.system_line, QStringLiteral("Harvel Zentor System"));
    EXPECT_EQ(view.system_colour, 0xFFu);
    EXPECT_EQ(view.system_font_size, 16);
    EXPECT_EQ(view.version, QStringLiteral("ZE 2.03 2022 "));
    EXPECT_EQ(view.id, QStringLiteral("ID: 07K19"));
    EXPECT_EQ(view.serial, QStringLiteral("Serial No.: Z0004711"));
    const std::array<QString, 9> expected = {"6", "80", "60", "900", "850", "2", "100", "-50", "1000"};
    EXPECT_EQ(view.boxes, expected);

    auto e = zentor;
    e.eva_idcode = QStringLiteral("07k19");
    // The same ID in lower case is not recognised, so the match is case-sensitive and the line
    // turns 0xFF0000.
    EXPECT_EQ(zentor_parameter_texts(e).system_line, QStringLiteral("Unknown System"));
    EXPECT_EQ(zentor_parameter_texts(e).system_colour, 0xFF0000u);

    // Before any record: no valid test here.
    view = zentor_parameter_texts(evaluator_parameters{});
    // An empty record still yields texts, since the Zentor view has no valid test.
    EXPECT_EQ(view.system_line, QStringLiteral("Unknown System"));
    EXPECT_EQ(view.version, QString());
    EXPECT_EQ(view.id, QStringLiteral("ID: "));
    EXPECT_EQ(view.serial, QStringLiteral("Serial No.: "));
    // Zero numbers print as 0, except the alarm level box, where 0 reads OFF while 100 above reads
    // 100.
    const std::array<QString, 9> zeros = {"0", "0", "0", "0", "0", "0", "OFF", "0", "0"};
    EXPECT_EQ(view.boxes, zeros);
}

TEST(ShowNone, Ranges)
{
    struct row {
        const char* name;
        sensor_system system;
        bool file_mode;
        std::int16_t nrsens;
        bool valid;
        int last;
    };
    // Rudlex covers 16 sensors whatever the record says. Zentor takes eva_nrsens held to 0..6, or
    // 6 with no log and an invalid record; a loaded invalid record of 0 and a negative count both
    // give 0.
    const row rows[] = {
        {"Rudlex, no log", sensor_system::rudlex, false, 4, true, 16},
        {"Rudlex, loaded", sensor_system::rudlex, true, 0, true, 16},
        {"Zentor, no log, no record", sensor_system::zentor, false, 4, false, 6},
        {"Zentor, no log, record of 4", sensor_system::zentor, false, 4, true, 4},
        {"Zentor, no log, record of 0", sensor_system::zentor, false, 0, true, 0},
        {"Zentor, no log, record of 16", sensor_system::zentor, false, 16, true, 6},
        {"Zentor, loaded, 0", sensor_system::zentor, true, 0, false, 0},
        {"Zentor, loaded, 4", sensor_system::zentor, true, 4, true, 4},
        {"Zentor, loaded, 16", sensor_system::zentor, true, 16, true, 6},
        {"Zentor, loaded, negative", sensor_system::zentor, true, -3, true, 0},
    };
    channel_layout layout;
    layout.sensor_visible.fill(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        evaluator_parameters e;
        e.eva_nrsens = r.nrsens;
        e.eva_para_valid = r.valid ? -1 : 0;
        const auto plan = show_none_step(r.system, QString::fromLatin1(show_none_caption), r.file_mode, e, layout);
        EXPECT_EQ(plan.last_sensor, r.last);
        // Exactly boxes 1..last are set; a last of 0 sets none.
        for (int s = 1; s <= 16; ++s)
            EXPECT_EQ(plan.set_box[s], s <= r.last) << s;
        // Index 0 is never a sensor box.
        EXPECT_FALSE(plan.set_box[0]);
    }
}

TEST(ShowNone, HideAndShowSteps)
{
    channel_layout layout;
    layout.sensor_visible.fill(true);
    // Sensor 2 hidden, sensor 3 visible: the set_box checks on 2 and 3 tell which steps follow
    // visibility.
    layout.sensor_visible[2] = false;
    evaluator_parameters e;
    e.eva_nrsens = 6;
    e.eva_para_valid = -1;
    struct row {
        const char* name;
        sensor_system system;
        const char* caption;
        bool file_mode;
        bool hide;
        show_channels channels;
        bool rerun;
        bool sensor2_box;
        const char* after;
    };
    // The caption picks the direction: show_none_caption hides, any other caption, even an empty
    // one, shows, and the caption flips to the other text. Only showing on a loaded log reruns the
    // value boxes and skips hidden sensor 2; Rudlex then shows all channels, Zentor none.
    const row rows[] = {
        {"hide, no log", sensor_system::rudlex, show_none_caption, false, true, show_channels::hide_default_of_range,
         false, true, show_all_caption},
        {"hide, loaded", sensor_system::zentor, show_none_caption, true, true, show_channels::hide_all, false, true,
         show_all_caption},
        {"show, no log", sensor_system::zentor, show_all_caption, false, false, show_channels::show_default_of_range,
         false, true, show_none_caption},
        {"show, Rudlex loaded: sensors shown at load only", sensor_system::rudlex, show_all_caption, true, false,
         show_channels::show_all, true, false, show_none_caption},
        {"show, Zentor loaded", sensor_system::zentor, show_all_caption, true, false, show_channels::none, true, false,
         show_none_caption},
        {"any other caption shows", sensor_system::rudlex, "", false, false, show_channels::show_default_of_range,
         false, true, show_none_caption},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const auto plan = show_none_step(r.system, QString::fromLatin1(r.caption), r.file_mode, e, layout);
        EXPECT_EQ(plan.hide, r.hide);
        // Boxes end checked when showing and unchecked when hiding.
        EXPECT_EQ(plan.box_state, !r.hide);
        EXPECT_EQ(plan.channels, r.channels);
        EXPECT_EQ(plan.rerun_value_boxes, r.rerun);
        EXPECT_EQ(plan.set_box[2], r.sensor2_box);
        // A visible sensor's box is set in every case.
        EXPECT_TRUE(plan.set_box[3]);
        EXPECT_EQ(plan.caption, QString::fromLatin1(r.after));
    }
}

TEST(ShowNone, UncheckedSensorText)
{
    // Rudlex puts 0 in an unchecked sensor's text, Zentor leaves it empty.
    EXPECT_EQ(unchecked_sensor_text(sensor_system::rudlex), QStringLiteral("0"));
    EXPECT_EQ(unchecked_sensor_text(sensor_system::zentor), QString());
    EXPECT_TRUE(unchecked_sensor_text(sensor_system::zentor).isEmpty());
}

TEST(ChartZoom, BothViewers)
{
    struct row {
        sensor_system system;
        bool zoomed;
        int height;
        int new_height;
        const char* caption;
    };
    // Rudlex toggles between 3615 and 4350 and always returns to 3615 when zoomed, even from 9999.
    // Zentor adds or takes 1000, stops at 0 (400 gives 0) and stays at INT_MAX instead of
    // overflowing.
    const row rows[] = {
        {sensor_system::rudlex, false, 3615, 4350, zoom_reduce_caption},
        {sensor_system::rudlex, true, 4350, 3615, zoom_enlarge_caption},
        {sensor_system::rudlex, true, 9999, 3615, zoom_enlarge_caption},
        {sensor_system::zentor, false, 6765, 7765, zoom_reduce_caption},
        {sensor_system::zentor, true, 7765, 6765, zoom_enlarge_caption},
        {sensor_system::zentor, true, 400, 0, zoom_enlarge_caption},  // never a negative height
        {sensor_system::zentor, false, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
         zoom_reduce_caption},
    };
    for (const auto& r : rows) {
        const auto z = zoom_step(r.system, r.zoomed, r.height);
        EXPECT_EQ(z.chart_height, r.new_height);
        // Each step flips the zoom flag, and the caption names the next action.
        EXPECT_EQ(z.zoomed, !r.zoomed);
        EXPECT_EQ(z.caption, QString::fromLatin1(r.caption));
    }
    EXPECT_STREQ(zoom_reduce_caption, "Reduce XY graph");
    EXPECT_STREQ(zoom_enlarge_caption, "Enlarge XY graph");
}

TEST(PrintPlot, HeaderAndSettings)
{
    const auto rudlex = printplot_setup(sensor_system::rudlex, QStringLiteral("V1.52 "));
    // Six header lines: blank, title, two blanks, then the printer line with the version appended.
    ASSERT_EQ(rudlex.comment_lines.size(), 6);
    EXPECT_EQ(rudlex.comment_lines.mid(0, 5),
              (QStringList{" ", "OMD xy diagram", " ", " ", "Printed by Rudlex / Pexa OMD Lumetrix V1.52 "}));
    // The sixth line is checked only for the program name.
    EXPECT_TRUE(rudlex.comment_lines[5].contains(QStringLiteral("Lumetrix")));
    const auto zentor = printplot_setup(sensor_system::zentor, QStringLiteral("V1.52 "));
    EXPECT_EQ(zentor.comment_lines[1], QStringLiteral("OMD xy diagram"));
    EXPECT_EQ(zentor.comment_lines[4], QStringLiteral("Printed by Zentor Data Logger V1.52 "));
    EXPECT_EQ(zentor.font_name, QStringLiteral("arial"));
    EXPECT_EQ(zentor.font_size, 12);
    EXPECT_FALSE(zentor.font_bold);
    EXPECT_EQ(zentor.orientation, 1);
    // Margins are checked as left/right and top/bottom sums only.
    EXPECT_EQ(zentor.margin_left + zentor.margin_right, 1.0);
    EXPECT_EQ(zentor.margin_top + zentor.margin_bottom, 4.0);
}
