// The viewer's settings with their repairs, the setup dialogs' values, the
// time search, the print colours and the parameter window's texts.
#include "platform/debug_trace.h"
#include "picture_fixture.h"

#include "app/settings.h"
#include "platform/date_time.h"
#include "varnox/parameter_texts.h"
#include "varnox/polar_search.h"
#include "varnox/print_colours.h"
#include "varnox/time_search.h"
#include "varnox/viewer_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <stdexcept>

using namespace picture_test;

namespace {

struct memory_settings {
    std::map<QString, QString> keys;
    std::vector<std::pair<QString, QString>> written;
    settings_io io()
    {
        // count() is checked before operator[] so that reading a missing key does not insert it.
        return {[this](const QString& k) { return keys.count(k) ? keys[k] : QString(); },
                [this](const QString& k, const QString& v) {
                    keys[k] = v;
                    written.emplace_back(k, v);
                }};
    }
};

struct load_case {
    const char* what;
    std::map<QString, QString> keys;
    viewer_settings expected;
    std::vector<std::pair<QString, QString>> written;
};

TEST(ViewerSettings, LoadAndRepair)
{
    const QString sm = "speedbar_mode", zr = "zyl_speed_range", a = "scale_polar_a", t = "scale_polar_t";
    // Expected values are in the order speedbar_mode, zyl_speed_range, scale_polar_a,
    // scale_polar_t. A missing or out-of-range cylinder range (0, 25, 70000) becomes 1 and is
    // written back. A zero or unreadable scale becomes 999 and is written with a leading blank.
    // The mode is never written back: 7 is kept and 40000 falls to 0.
    const load_case cases[] = {
        {"all missing", {}, {0, 1, 999, 999}, {{zr, "1"}, {a, " 999"}, {t, " 999"}}},
        {"all set", {{sm, " 1"}, {zr, " 5"}, {a, " 0.03"}, {t, " 999"}}, {1, 5, 0.03, 999}, {}},
        {"no zero before the point", {{sm, "0"}, {zr, "20"}, {a, " .03"}, {t, "5"}}, {0, 20, 0.03, 5}, {}},
        {"range too wide", {{zr, " 25"}, {a, "1"}, {t, "1"}}, {0, 1, 1, 1}, {{zr, "1"}}},
        {"range 0", {{zr, "0"}, {a, "1"}, {t, "1"}}, {0, 1, 1, 1}, {{zr, "1"}}},
        {"range beyond 16 bits", {{zr, "70000"}, {a, "1"}, {t, "1"}}, {0, 1, 1, 1}, {{zr, "1"}}},
        {"mode not checked", {{sm, "7"}, {zr, "2.5"}, {a, "1"}, {t, "1"}}, {7, 2, 1, 1}, {}},
        {"mode beyond 16 bits", {{sm, "40000"}, {zr, "3"}, {a, "1"}, {t, "1"}}, {0, 3, 1, 1}, {}},
        {"scale 0", {{zr, "3"}, {a, "0"}, {t, "abc"}}, {0, 3, 999, 999}, {{a, " 999"}, {t, " 999"}}},
        {"scale outside the table", {{zr, "3"}, {a, " 0.25"}, {t, "-2"}}, {0, 3, 0.25, -2}, {}},
    };
    // Each case starts with a fresh store, so written holds only the repairs made by that one
    // load.
    for (const load_case& c : cases) {
        SCOPED_TRACE(c.what);
        memory_settings m;
        m.keys = c.keys;
        const viewer_settings s = load_settings(m.io());
        EXPECT_EQ(s.speedbar_mode, c.expected.speedbar_mode);
        EXPECT_EQ(s.zyl_speed_range, c.expected.zyl_speed_range);
        EXPECT_EQ(s.scale_polar_a, c.expected.scale_polar_a);
        EXPECT_EQ(s.scale_polar_t, c.expected.scale_polar_t);
        // The writes are compared exactly, in order and with their leading blanks, so a repair
        // that writes too much or too little fails.
        EXPECT_EQ(m.written, c.written);
    }
}

// Runs the same load against a real Lumetrix.ini in the current folder, so the test moves into a
// temporary folder and goes back at the end. Lines end in CR LF, and the repaired range is written
// without a blank while scales and the mode get one.
TEST(ViewerSettings, SettingsFileRoundTrip)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const auto file_text = [&] {
        QFile f(dir.filePath("Lumetrix.ini"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    write_ini(ini_key::zyl_speed_range, "25");
    viewer_settings s = load_settings(ini_settings());
    EXPECT_TRUE(file_text().contains("zyl_speed_range=1\r\n")) << file_text().toStdString();
    EXPECT_TRUE(file_text().contains("scale_polar_a= 999\r\n")) << file_text().toStdString();
    s.scale_polar_a = 0.03;
    s.speedbar_mode = 1;
    save_diagram_setup(ini_settings(), s);
    EXPECT_TRUE(file_text().contains("scale_polar_a= 0.03\r\n")) << file_text().toStdString();
    EXPECT_TRUE(file_text().contains("speedbar_mode= 1\r\n")) << file_text().toStdString();
    // A second load must read back the values saved above. The range stays 1 because the repair
    // from the first load was stored.
    const viewer_settings again = load_settings(ini_settings());
    EXPECT_EQ(again.scale_polar_a, 0.03);
    EXPECT_EQ(again.speedbar_mode, 1);
    EXPECT_EQ(again.zyl_speed_range, 1);
    QDir::setCurrent(before);
}

TEST(SetupDialogs, ScaleOptionsAndWrites)
{
    // scale_option_index finds a factor's row in scale_options: 0.03 is row 7 and 999 ("logfile
    // value") is row 8. A factor not in the table, such as 0.25, gives an empty result.
    // leading_number accepts " .03" with no zero before the point.
    EXPECT_EQ(scale_option_index(0.03), 7);
    EXPECT_EQ(scale_option_index(leading_number(QStringLiteral(" .03"))), 7);
    EXPECT_EQ(scale_option_index(999), 8);
    EXPECT_EQ(scale_option_index(5), 0);
    EXPECT_FALSE(scale_option_index(0.25));
    EXPECT_STREQ(scale_options[8].label, "logfile value");
    EXPECT_STREQ(scale_options[4].label, "x 0.5");

    // Values outside the table go back unchanged; every value with one blank.
    memory_settings m;
    // The initializer is {mode 0, range 1, a 0.25, t 0.5}. Only the two scales and the mode are
    // written, in that order, and the range is left alone.
    save_diagram_setup(m.io(), {0, 1, 0.25, 0.5});
    EXPECT_EQ(m.written, (std::vector<std::pair<QString, QString>>{
                             {"scale_polar_a", " 0.25"}, {"scale_polar_t", " 0.5"}, {"speedbar_mode", " 0"}}));
    // Every factor in the table must survive number_text followed by leading_number exactly, or a
    // saved option would load as no option.
    for (const scale_option& o : scale_options)
        EXPECT_EQ(leading_number(number_text(o.factor)), o.factor) << o.label;

    // clamp_cyl_range keeps the range within 1..10.
    EXPECT_EQ(clamp_cyl_range(15), 10);
    EXPECT_EQ(clamp_cyl_range(11), 10);
    EXPECT_EQ(clamp_cyl_range(0), 1);
    EXPECT_EQ(clamp_cyl_range(7), 7);
    memory_settings c;
    // Each save writes the key once, with one leading blank.
    save_cyl_range(c.io(), 1);
    save_cyl_range(c.io(), 10);
    EXPECT_EQ(c.written,
              (std::vector<std::pair<QString, QString>>{{"zyl_speed_range", " 1"}, {"zyl_speed_range", " 10"}}));
    memory_settings v;
    var_save(v.io(), 0);
    EXPECT_EQ(v.keys["speedbar_mode"], " 0");
}

TEST(TimeSearch, BarsWrapAtTheTop)
{
    struct bar_case {
        bool hour;
        int value;
        int after;
        const char* label;
    } cases[] = {
        {true, 0, 0, "00"},  {true, 7, 7, "07"},    {true, 23, 23, "23"}, {true, 24, 0, "00"},
        {false, 5, 5, "05"}, {false, 59, 59, "59"}, {false, 60, 0, "00"},
    };
    for (const bar_case& c : cases) {
        // The hour bar wraps 24 to 0 and the minute bar wraps 60 to 0. Labels are two digits with
        // a leading zero.
        const time_bar_change r = c.hour ? hour_bar_change(c.value) : minute_bar_change(c.value);
        EXPECT_EQ(r.value, c.after) << c.value;
        EXPECT_EQ(r.label, c.label) << c.value;
    }
}

TEST(TimeSearch, SearchMomentAndCursor)
{
    const double log_date = to_serial(QDate(2024, 3, 1));
    // Serial dates count days from 30 December 1899, so 1 March 2024 is 45352. 07:05:00 is 25500
    // s, and 25500/86400 = 0.2951388..., which gives the expected moment.
    EXPECT_EQ(log_date, 45352);
    const auto moment = search_moment(log_date, "07", "05", "00");
    ASSERT_TRUE(moment);
    EXPECT_DOUBLE_EQ(*moment, 45352.29513888889);
    EXPECT_EQ(format_serial(*moment, "hh:nn:ss"), "07:05:00");
    // An empty field or an hour of 24 gives no moment.
    EXPECT_FALSE(search_moment(log_date, "", "05", "00"));
    EXPECT_FALSE(search_moment(log_date, "24", "00", "00"));

    // The text splits into label strings and their integers. Empty text gives zeros.
    const seltime s = seltime_from_text("12:34:56");
    EXPECT_EQ(s.labels, (std::array<QString, 3>{"12", "34", "56"}));
    EXPECT_EQ(s.values, (std::array<int, 3>{12, 34, 56}));
    EXPECT_EQ(seltime_from_text("").values, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(cursor_trace(17, 45352.5), "cursor: 17 45352.5");
}

// Cursor labels round to the whole second with halves to even: 38.5 s shows 38 and 39.5 s shows
// 40. Rounding can carry over, so 59.6 s shows 00:01:00 and 86399.6 s reaches 86400, the next
// midnight, shown as 00:00:00.
TEST(TimeSearch, CursorLabelsRoundToTheNearestSecond)
{
    const double day = to_serial(QDate(2024, 3, 1));
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {13 * 3600 + 39 * 60 + 38.6, "13:39:39"},
        {13 * 3600 + 39 * 60 + 38.4, "13:39:38"},
        {38.5, "00:00:38"},  // halves to the even second
        {39.5, "00:00:40"},
        {59.6, "00:01:00"},
        {86399.6, "00:00:00"},  // the next day's midnight
        {0, "00:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cursor_time_text(day + c.seconds / 86400.0), c.text) << c.seconds;
}

// same_day holds for [day, day+1). Serial 0 is a valid day, and NaN is never the same day.
TEST(SecondPass, OnlyAMomentOfTheLogsDayIsShown)
{
    const double day = to_serial(QDate(2024, 3, 1));
    EXPECT_TRUE(same_day(day, day));
    EXPECT_TRUE(same_day(day + 0.9999, day));
    EXPECT_FALSE(same_day(day + 1, day));
    EXPECT_FALSE(same_day(day - 0.0001, day));
    EXPECT_TRUE(same_day(0.25, 0));  // no date at all: 30 December 1899
    EXPECT_FALSE(same_day(std::nan(""), day));
}

// ".jpg" is added only when the last path part has no extension. A trailing dot counts as none and
// is not doubled. Dots in folder names are ignored for both "/" and "\" separators, and an
// existing extension of any case or type is kept.
TEST(Snapshot, ANameWithoutExtensionGetsJpg)
{
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"/tmp/chart", "/tmp/chart.jpg"},           {"/tmp/chart.jpg", "/tmp/chart.jpg"},
        {"/tmp/chart.JPG", "/tmp/chart.JPG"},       {"/tmp/chart.png", "/tmp/chart.png"},
        {"/tmp/chart.", "/tmp/chart.jpg"},          {"/tmp/v1.2/chart", "/tmp/v1.2/chart.jpg"},
        {"C:\\v1.2\\chart", "C:\\v1.2\\chart.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapshot_file_name(c.chosen), c.written) << c.chosen;
}

// Gives each print colour a different value (starting 0x112131, then adding 0x010101) so a swapped
// or missed restore is noticed. The throw checks that leaving the scope by an exception also puts
// every colour back.
TEST(PrintColours, SwappedAndRestoredExactly)
{
    strip_chart_model chart;
    std::uint32_t colour = 0x102030;
    for (const print_colour& p : print_colours)
        chart.set_colour(p.member, colour += 0x010101);
    const saved_colours before = [&] {
        saved_colours s{};
        for (std::size_t i = 0; i < print_colours.size(); ++i)
            s[i] = chart.colour(print_colours[i].member);
        return s;
    }();
    try {
        print_colour_scope scope(chart);
        EXPECT_EQ(chart.BackGroundColor(), 0xFFFFFFu);
        EXPECT_EQ(chart.GridBackGroundColor(), 0xFFFFFFu);
        EXPECT_EQ(chart.XAxisLabelFontColor(), 0u);
        EXPECT_EQ(chart.YAxisLabelFontColor(), 0u);
        EXPECT_EQ(chart.XAxisTickMinorColor(), 0u);
        EXPECT_EQ(chart.YAxisTickMajorColor(), 0u);
        throw std::runtime_error("print failed");
    } catch (const std::runtime_error&) {
    }
    for (std::size_t i = 0; i < print_colours.size(); ++i)
        EXPECT_EQ(chart.colour(print_colours[i].member), before[i]) << i;
}

// Every parameter gets its own value so the box table below can tell which value lands in which
// box. The logdate's text after the blank must not reach the window.
log_header versioned(const char* version)
{
    log_header h = six_inline();
    h.version = version;
    h.ialarmlevel1 = 11, h.ialarmlevel2 = 12, h.ialmrpm = 13;
    h.ialarmdelay = 21, h.ialarmlen = 22, h.ialarmlevel = 23, h.impoffset = -24;
    h.fwvers = "2.01";
    h.theff_cnt = 31, h.theff_alm = 32, h.alminhibit_time = 33, h.evasnr = "SN9", h.dcalarmpercent = 90;
    h.logdate = "20240301 extra";
    return h;
}

// The version digits are joined from their fixed places. Example: "Other Loggers V1xE9" gives "1"
// plus "E9", which is 1E9 and beyond 16 bits, so the version is 0. "VexLo Logger V0.01" gives
// "001", so 1. Which boxes are shown depends on family and version, and hidden boxes read "NA".
TEST(ParameterTexts, FamiliesAndVersions)
{
    // Named families: version at characters 15, 17-18; others at 16, 18-19.
    struct family_case {
        const char* version_text;
        const char* family;
        int version;
        bool ac, impulse, eva, theff, inhibit, dc;
    } cases[] = {
        {"QRT52 Logger V1.04", "QRT52", 104, true, true, true, true, false, false},
        {"QRT52 Logger V1.06", "QRT52", 106, true, true, true, true, true, true},
        {"VexLo Logger V0.01", "VexLo", 1, true, true, true, true, true, true},
        {"Other Loggers V1.13", "Other", 113, true, false, true, false, false, false},
        {"Other Loggers V1.07", "Other", 107, false, false, false, false, false, false},
        {"Short", "Short", 0, false, false, false, false, false, false},
        {"", "", 0, false, false, false, false, false, false},
        {"Other Loggers V1xE9", "Other", 0, false, false, false, false, false, false},  // beyond 16 bits
    };
    for (const family_case& c : cases) {
        SCOPED_TRACE(c.version_text);
        const parameter_texts t = parameter_window_texts(versioned(c.version_text));
        EXPECT_EQ(t.family, c.family);
        EXPECT_EQ(t.version, c.version);
        EXPECT_EQ(t.txt_loggerversion, c.version_text);
        // Pointers to members pair each text box with its expected value and whether this family
        // and version show it.
        const struct {
            QString parameter_texts::*box;
            const char* value;
            bool shown;
        } boxes[] = {
            {&parameter_texts::Txt_ialmlevel1, "11", c.ac},      {&parameter_texts::Txt_ialmlevel2, "12", c.ac},
            {&parameter_texts::txt_ialmrpm, "13", c.ac},         {&parameter_texts::txt_aimp_del, "21", c.impulse},
            {&parameter_texts::txt_aimp_len, "22", c.impulse},   {&parameter_texts::txt_aimp_level, "23", c.impulse},
            {&parameter_texts::txt_impoffset, "-24", c.impulse}, {&parameter_texts::txt_Eva_ver, "2.01", c.eva},
            {&parameter_texts::Txt_theff_cnt, "31", c.theff},    {&parameter_texts::Txt_theff_alm, "32", c.theff},
            {&parameter_texts::Txt_alminhibit, "33", c.inhibit}, {&parameter_texts::Txt_eva_snr, "SN9", c.inhibit},
            {&parameter_texts::Txt_dcalarmpercent, "90", c.dc},
        };
        for (const auto& b : boxes)
            EXPECT_EQ(t.*b.box, b.shown ? b.value : "NA") << b.value;
    }
    const parameter_texts q = parameter_window_texts(versioned("QRT52 Logger V1.04"));
    // The parameter version reads as family, blank, version number. The cylinder count "6" comes
    // from the six_inline header.
    EXPECT_EQ(q.txt_paramvers, "QRT52 104");
    EXPECT_EQ(q.Txt_logdate, "20240301");
    EXPECT_EQ(q.txt_num_cyl, "6");
}

// An inhibit time of 0 and an empty serial number get their own words instead of the raw values.
// Grid labels carry a leading blank (" 1" to " 24"), and entries past the header's firing order
// read "NA".
TEST(ParameterTexts, SpecialValuesAndGrids)
{
    log_header h = versioned("VexLo Logger V0.01");
    h.alminhibit_time = 0;
    h.evasnr.clear();
    parameter_texts t = parameter_window_texts(h);
    EXPECT_EQ(t.Txt_alminhibit, "off / disabled");
    EXPECT_EQ(t.Txt_eva_snr, "inactive");
    EXPECT_EQ(t.lbl_zundfolge[0], " 1");
    EXPECT_EQ(t.lbl_zuendw[23], " 24");
    EXPECT_EQ(t.Text_zundfolge[1], "5");
    EXPECT_EQ(t.Text_zuendw[1], "60");
    EXPECT_EQ(t.Text_zundfolge[5], "4");
    EXPECT_EQ(t.Text_zundfolge[6], "NA");
    EXPECT_EQ(t.Text_zuendw[23], "NA");

    struct grid_case {
        int numzyl, filled;
    } cases[] = {{0, 0}, {24, 24}, {-1, 0}, {30, 24}, {6, 6}};
    for (const grid_case& c : cases) {
        h.numzyl = std::int16_t(c.numzyl);
        t = parameter_window_texts(h);
        for (int i = 0; i < 24; ++i)
            EXPECT_EQ(t.Text_zundfolge[std::size_t(i)] == "NA", i >= c.filled) << c.numzyl << " entry " << i;
        EXPECT_EQ(t.txt_num_cyl, QString::number(c.numzyl));
    }

    // Without a loaded log.
    const parameter_texts empty = parameter_window_texts(log_header{});
    EXPECT_EQ(empty.txt_paramvers, " ");
    EXPECT_EQ(empty.txt_num_cyl, "0");
    EXPECT_EQ(empty.Txt_ialmlevel1, "NA");
    EXPECT_EQ(empty.Txt_eva_snr, "NA");
    EXPECT_EQ(empty.Text_zuendw[0], "NA");
    EXPECT_EQ(empty.txt_engine_typ, "");
}

}  // namespace
