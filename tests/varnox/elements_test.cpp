// What each element of a log does: header and chart keys, tag and record
// definitions, data records and the hour index.
#include "varnox_fixture.h"

#include "platform/number_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>

using namespace varnox_test;

namespace {

// Wraps record lines in a DATA block after structure(), each line ended by CR LF like the
// structure's own lines.
QByteArray data(std::initializer_list<const char*> records)
{
    QByteArray out = structure() + "<DATA>\r\n";
    for (const char* r : records) {
        out += r;
        out += "\r\n";
    }
    return out + "</DATA>\r\n";
}

TEST(Elements, LinearDefinitionsCreateOneChannelPerNewName)
{
    // Each LINEAR definition adds a channel for each tag whose upper-cased name is new, and TIME
    // gets none. REC5 names only Temp, which is already a channel, so it adds nothing. Record
    // kinds are found regardless of case.
    reader_bench b;
    b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "<T1>", "<NAME>Speed</NAME>", "<UNIT>rpm</UNIT>",
                  "</T1>", "<T2>", "<NAME>Temp</NAME>", "<UNIT>C</UNIT>", "<COLOR>&H80</COLOR>", "</T2>", "<REC1>",
                  "<LINEAR>T0 T1 T2</LINEAR>", "</REC1>", "<REC5>", "<LINEAR>T0  T2</LINEAR>", "</REC5>",
                  "</STRUCTURE>"}));
    EXPECT_EQ(b.log.parser.channel_list, QStringList({"SPEED", "TEMP"}));
    ASSERT_EQ(b.chart.ChannelCount(), 2);
    EXPECT_EQ(b.chart.ChannelTitle(0), "Speed rpm");
    EXPECT_EQ(b.chart.ChannelColor(0), 0u);  // no COLOR: 0, and the entry is added
    EXPECT_EQ(b.entry("T1", "COLOR"), "0");
    EXPECT_EQ(b.chart.ChannelColor(1), 0x80u);
    EXPECT_EQ(b.host.channel_count, 2);
    EXPECT_EQ(b.entry("T0", "COLOR"), "<none>");  // TIME gets no colour
    EXPECT_EQ(*b.log.parser.record_kinds.item("rec5"), "LINEAR");
    EXPECT_EQ(*b.log.parser.record_fields.item("REC5"), QStringList({"REC5", "T0", "T2"}));  // empty words dropped
}

TEST(Elements, ATagWithoutUnitStillGetsItsChannel)
{
    reader_bench b;
    b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "<T1><NAME>Load</NAME></T1>", "<REC1>",
                  "<LINEAR>T0 T1</LINEAR>", "</REC1>", "</STRUCTURE>", "<DATA>", "<REC1>10:00:00 42</REC1>"}));
    ASSERT_EQ(b.chart.ChannelCount(), 1);
    // With no UNIT the title is the name alone.
    EXPECT_EQ(b.chart.ChannelTitle(0), "Load");
    EXPECT_EQ(b.row(0), std::vector<double>({42}));
}

TEST(Elements, ValuesReachTheChannelOfTheirOwnTag)
{
    reader_bench b;
    QByteArray log = structure();
    log.replace("</STRUCTURE>", "<REC7>\r\n<LINEAR>T0 T2 T1</LINEAR>\r\n</REC7>\r\n</STRUCTURE>");
    // REC7 lists Temp before Speed, and each word still reaches its tag's own channel: 40 x 0.5 =
    // 20 in Temp and 760 in Speed.
    b.load(log + lines({"<DATA>", "<REC1>10:00:00 750 30</REC1>", "<REC7>10:00:01 40 760</REC7>"}));
    ASSERT_EQ(b.chart.ChannelCount(), 2);  // REC7 brings no new name
    EXPECT_EQ(b.row(0)[0], 750);
    EXPECT_EQ(b.row(0)[1], 15);  // Temp scale 0.5
    EXPECT_EQ(b.row(1)[0], 760);
    EXPECT_EQ(b.row(1)[1], 20);
}

TEST(Elements, DataRecordGivesARowAndTheHourIndex)
{
    reader_bench b;
    b.load(data({"<REC1>12:00:05 750 31</REC1>", "<REC1>12:30:00 760 32</REC1>"}));
    ASSERT_EQ(b.chart.RowCount(), 2);
    EXPECT_EQ(b.row(0), std::vector<double>({750, 16}));  // 31 x 0.5 = 15.5, to even
    // The hour index holds the 1-based byte offset of the record's line: the structure, then the 8
    // bytes of the DATA line with its CR LF, plus one.
    const qint64 line = structure().size() + 8 + 1;
    EXPECT_EQ(b.log.hour_index[12], line);
    EXPECT_TRUE(b.traces.contains(QStringLiteral("hour : 12 %1").arg(line)));
    // Only the first record of hour 12 sets the index and traces it; the 12:30 record leaves both
    // alone.
    EXPECT_EQ(b.traces.lines().filter("hour : ").size(), 1);
}

TEST(Elements, HourIndexPointsAtTheStartOfTheRecordsLine)
{
    reader_bench b;
    // An indented record, a POLAR record first in its hour, a record over two lines.
    const QByteArray head = structure() + "<DATA>\r\n";
    // head.size() + 1 is the start of the indented line, its spaces included. The two-line REC1 is
    // indexed from its first line and still gives the second row.
    const QByteArray log = head + "   <REC1>08:59:59 1 2</REC1>\r\n" + "<REC2>09:00:00 1 2 3 4</REC2>\r\n"
                           + "<REC1>10:00:00 750 31\r\n" + "</REC1>\r\n" + "</DATA>\r\n";
    b.load(log);
    EXPECT_EQ(b.log.hour_index[8], head.size() + 1);
    EXPECT_EQ(b.log.hour_index[9], log.indexOf("<REC2>09") + 1);
    EXPECT_EQ(b.log.hour_index[10], log.indexOf("<REC1>10") + 1);
    EXPECT_EQ(b.chart.RowCount(), 2);
}

TEST(Elements, ExtraWordsTable)
{
    const struct {
        const char* record;
        int rows;
        std::vector<double> values;
        // Up to two words past the defined fields are read with scale 1 and traced as lacking a
        // SCALE, while three drop the record whole. A value the record lacks stays -999999 in the
        // row.
        bool scale_trace;
    } cases[] = {
        {"<REC1>12:00:05 750 31</REC1>", 1, {750, 16}, false},
        {"<REC1>12:00:05 750 31 9</REC1>", 1, {750, 16}, true},  // taken with scale 1, no channel of its own
        {"<REC1>12:00:05 750 31 9 9</REC1>", 1, {750, 16}, true},
        {"<REC1>12:00:05 750 31 9 9 9</REC1>", 0, {}, false},     // dropped: no row, no hour, no trace
        {"<REC1>12:00:05 750</REC1>", 1, {750, -999999}, false},  // fewer words: fewer values
        {"<REC1>12:00:05 750  31</REC1>", 1, {750}, true},        // an empty value is not a number
    };
    for (const auto& c : cases) {
        reader_bench b;
        b.load(data({c.record}));
        ASSERT_EQ(b.chart.RowCount(), c.rows) << c.record;
        if (c.rows) {
            std::vector<double> got = b.row(0);
            got.resize(c.values.size());
            EXPECT_EQ(got, c.values) << c.record;
            EXPECT_NE(b.log.hour_index[12], 0) << c.record;
        } else {
            EXPECT_EQ(b.log.hour_index[12], 0) << c.record;
            EXPECT_FALSE(b.traces.contains("Parser, tag")) << c.record;
        }
        EXPECT_EQ(b.traces.contains("No SCALE params for REC1 record"), c.scale_trace) << c.record;
    }
}

TEST(Elements, RecordWithoutDefinitionStillSetsTheHourIndex)
{
    reader_bench b;
    // REC9 has no definition, so it gives no row, yet its hour is indexed and the error trace
    // names the tag.
    b.load(data({"<REC9>14:00:00 1 2</REC9>", "<REC9>noon 1 2</REC9>", "<REC1>15:00:00 7 8</REC1>"}));
    EXPECT_EQ(b.chart.RowCount(), 1);
    EXPECT_NE(b.log.hour_index[14], 0);
    EXPECT_EQ(b.log.hour_index[0], 0);  // "noon" is no time: no hour at all
    EXPECT_TRUE(b.traces.contains("Parser, tag REC9: error: "));
}

TEST(Elements, BadTimesAndValuesOnlyCostTheirRecordOrWhatFollows)
{
    reader_bench b;
    // A time out of range drops its record with no row. A value that is not a number keeps the row
    // but empties it from that value on, so 7x0 loses both values and 3y only the second.
    b.load(data({"<REC1>25:00:00 750 31</REC1>", "<REC1>10:00:00 7x0 31</REC1>", "<REC1>10:00:01 750 3y</REC1>"}));
    ASSERT_EQ(b.chart.RowCount(), 2);
    EXPECT_EQ(b.row(0), std::vector<double>({-999999, -999999}));  // ends at its first value
    EXPECT_EQ(b.row(1), std::vector<double>({750, -999999}));
    EXPECT_TRUE(b.traces.contains("Parser, tag REC1: error: the record's time is not a time"));
    EXPECT_TRUE(b.traces.contains("Parser, tag REC1: error: value is not a number"));
}

TEST(Elements, AWordThatGoesToNoChannelIsSkippedUnread)
{
    // REC3 names an undefined tag between Speed and Temp; REC1 gets an extra word.
    QByteArray log = structure();
    log.replace("</STRUCTURE>", "<REC3>\r\n<LINEAR>T0 T1 T8 T2</LINEAR>\r\n</REC3>\r\n</STRUCTURE>");
    reader_bench b;
    b.load(log + "<DATA>\r\n<REC3>10:00:00 700 abc 40</REC3>\r\n<REC1>10:00:01 701 41 xyz</REC1>\r\n</DATA>\r\n");
    ASSERT_EQ(b.chart.RowCount(), 2);
    // abc falls to T8, which has no tag, and is never parsed, so no number error is traced. Temp's
    // value is 40 x 0.5 = 20.
    EXPECT_EQ(b.row(0), std::vector<double>({700, 20}));
    EXPECT_EQ(b.row(1), std::vector<double>({701, 20}));  // 20.5 to the even neighbour
    EXPECT_FALSE(b.traces.contains("value is not a number"));
}

TEST(Elements, ValuesReadAsTheNumberRuleReadsThem)
{
    // Each value stands once where more of the line follows it and once as the
    // line's last word (T2, scale 0.5): both must read as the general rule does.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"7", 7},
        {"12345678", 12345678},
        {"123456789", 123456789},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456", 1234567890123456.0},
        {"99999999999999999999", 1e20},
        {"007", 7},
        {"-750", -750},
        {"-0", 0},
        {"12.5", 12.5},
        {"-3.25", -3.25},
        {"1e3", 1000},
        {"2D2", 200},
        {"&H10", 16},
        {"+5", 5},
        {"12x", std::nullopt},
        {"-", std::nullopt},
        {"1-2", std::nullopt},
        {"12345678x", std::nullopt},
        {"\t5", 5},  // a tab is no word break, and the number rule passes over it
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // text_number is the general rule, and the same text read from the log must give its value
        // in both places on the line.
        EXPECT_EQ(text_number(text), c.value) << text;
        reader_bench b;
        std::string record = "<REC1>12:00:05 ";
        record.append(text).append(" ").append(text).append("</REC1>");
        b.load(data({record.c_str()}));
        ASSERT_EQ(b.chart.RowCount(), 1) << text;
        // What the chart keeps of the rounded value, set on a chart of its own.
        const auto expected = [&](double scale) {
            if (!c.value)
                return -999999.0;
            strip_chart_model reference;
            reference.AddChannel(QStringLiteral("x"), 0);
            reference.AddRow(0);
            reference.SetChannelValue(0, -1, double(round_half_even(*c.value * scale)));
            return reference.ChannelValue(0, 0);
        };
        EXPECT_EQ(b.row(0), std::vector<double>({expected(1), expected(0.5)})) << text;
    }
}

TEST(Elements, TagDefinitionRules)
{
    reader_bench b;
    // UNIT before NAME is refused, and for a second NAME or SCALE the first one is kept. An X tag
    // is not a tag, while a lower-case t2 is stored upper-cased.
    b.load(lines({"<STRUCTURE>", "<T1>", "<UNIT>rpm</UNIT>", "<NAME>Speed</NAME>", "<NAME>Other</NAME>",
                  "<SCALE>2</SCALE>", "<SCALE>3</SCALE>", "</T1>", "<X1>", "<NAME>Nope</NAME>", "</X1>",
                  "<t2><name>lower</name></t2>", "</STRUCTURE>"}));
    EXPECT_EQ(b.entry("T1", "NAME"), "Speed");
    EXPECT_EQ(b.entry("T1", "UNIT"), "<none>");  // NAME must come first
    EXPECT_EQ(b.entry("T1", "SCALE"), "2");
    EXPECT_EQ(b.tag("X1"), nullptr);
    EXPECT_EQ(b.entry("T2", "TAG"), "T2");
    EXPECT_EQ(b.entry("T2", "NAME"), "lower");
    EXPECT_TRUE(b.traces.contains("Parser, tag UNIT: error: "));
    EXPECT_TRUE(b.traces.contains("Parser, tag NAME: error: "));
}

TEST(Elements, PolarDefinitionsAddOneMenuEntryPerDiagram)
{
    reader_bench b;
    QByteArray log = structure();
    log.replace("</STRUCTURE>",
                "<REC3>\r\n<POLAR>T0 T3 T3</POLAR>\r\n</REC3>\r\n<REC4>\r\n<POLAR>T0 T3 T9</POLAR>"
                "\r\n</REC4>\r\n</STRUCTURE>");
    b.load(log);
    // Each POLAR definition whose sample tag is defined adds one diagram: under the tag's name as
    // written for the host, and upper-cased in diagram_list. REC4's T9 adds none but its fields
    // are kept, and POLAR definitions add no chart channel.
    EXPECT_EQ(b.host.diagrams, QStringList({"Angular Signal"}));
    EXPECT_EQ(b.log.parser.diagram_list, QStringList({"ANGULAR SIGNAL"}));
    EXPECT_EQ(*b.log.parser.record_kinds.item("REC3"), "POLAR");
    EXPECT_EQ(*b.log.parser.record_fields.item("REC4"), QStringList({"REC4", "T0", "T3", "T9"}));
    EXPECT_EQ(b.chart.ChannelCount(), 2);
}

TEST(Elements, HeaderKeysTable)
{
    reader_bench b;
    // Values set before the load show which keys leave the old value in place.
    b.log.header.firingorder[25 - 2] = "kept";
    b.log.header.ratedspeed = 99;
    b.load(lines({"<HEADER>", "<ENGINETYPE>4</ENGINETYPE>", "<CYLCONF>2.5</CYLCONF>", "<NUMZYL>3.5</NUMZYL>",
                  "<RATEDSPEED>fast</RATEDSPEED>", "<OVERSPEED>40000</OVERSPEED>", "<FWVERS>V 3.02</FWVERS>",
                  "<EVASNR>\xb5-17</EVASNR>", "<DCALARMPERCENT>&H64</DCALARMPERCENT>",
                  "<FIRINGORDER>A1 B2 A3</FIRINGORDER>", "<FIRINGANGLE>0 60 x 60</FIRINGANGLE>", "</HEADER>"}));
    const log_header& h = b.log.header;
    // 2.5 and 3.5 round half to even, to 2 and 4, and &H64 is 100.
    EXPECT_EQ(h.enginetype, 4);
    EXPECT_EQ(h.cylconf, 2);
    EXPECT_EQ(h.numzyl, 4);
    EXPECT_EQ(h.ratedspeed, 99);  // not a number: the step fails, the old value stays
    EXPECT_EQ(h.overspeed, 0);    // beyond 16 bits
    EXPECT_EQ(h.fwvers, "V 3.02");
    // The byte \xb5 is read as Latin-1.
    EXPECT_EQ(h.evasnr, QString::fromUtf8("µ-17"));
    EXPECT_EQ(h.dcalarmpercent, 100);
    EXPECT_EQ(h.firingorder[1], "B2");
    EXPECT_EQ(h.firingorder[23], "kept");
    EXPECT_EQ(h.firingangle[1], 60);
    EXPECT_EQ(h.firingangle[2], 0);  // not a number: unchanged, the next word is taken
    EXPECT_EQ(h.firingangle[3], 60);
    EXPECT_TRUE(b.traces.contains("Parser, tag RATEDSPEED: error: "));
    EXPECT_TRUE(b.traces.contains("Parser, tag FIRINGANGLE: error: "));
}

TEST(Elements, EveryKeyRuleStoresItsContentAndOnlyChartKeysTrace)
{
    std::set<std::string_view> seen;
    for (const key_rule& rule : key_rules()) {
        EXPECT_TRUE(seen.insert(rule.key).second) << rule.key;
        reader_bench b;
        const QString key = QString::fromLatin1(rule.key.data(), qsizetype(rule.key.size()));
        // Each key is loaded alone with &H21 and checked through the rule's field pointer, by the
        // kind of value that field holds.
        b.load(("<" + key + ">&H21</" + key + ">\r\n").toLatin1());
        const log_header& h = b.log.header;
        // &H21 is 33 in every number rule; a text keeps it as written.
        switch (rule.kind) {
        case key_kind::number16:
        case key_kind::ticks: EXPECT_EQ(h.*std::get<std::int16_t log_header::*>(rule.field), 33) << rule.key; break;
        case key_kind::number: EXPECT_EQ(h.*std::get<double log_header::*>(rule.field), 33) << rule.key; break;
        case key_kind::colour: EXPECT_EQ(h.*std::get<std::int32_t log_header::*>(rule.field), 33) << rule.key; break;
        case key_kind::text: EXPECT_EQ(h.*std::get<QString log_header::*>(rule.field), "&H21") << rule.key; break;
        }
        // Only rules bound to a chart trace their key in lower case with its content, and no rule
        // traces an error.
        EXPECT_EQ(b.traces.contains(key.toLower() + " &H21"), rule.chart != nullptr) << rule.key;
        EXPECT_FALSE(b.traces.contains("error")) << rule.key;
    }
    EXPECT_EQ(seen.size(), 36u);  // all but FIRINGORDER, FIRINGANGLE and LOGDATE, which are code
    const auto rules = key_rules();
    // No two rules write the same header field.
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::size_t j = i + 1; j < rules.size(); ++j)
            EXPECT_FALSE(rules[i].field == rules[j].field)
                << rules[i].key << " and " << rules[j].key << " share a field";
}

TEST(Elements, FiringListsAreCutAt24Entries)
{
    reader_bench b;
    QByteArray order = "<FIRINGORDER>";
    // 26 order words and 25 angle words are each cut to 24, with a trace giving both counts.
    for (int i = 1; i <= 26; ++i)
        order += QByteArray::number(i) + (i < 26 ? " " : "");
    b.load(lines({"<HEADER>", (order + "</FIRINGORDER>").constData(),
                  "<FIRINGANGLE>1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25</FIRINGANGLE>",
                  "</HEADER>"}));
    EXPECT_TRUE(b.traces.contains("firing order array is truncated from 26 to 24"));
    EXPECT_TRUE(b.traces.contains("firing angle array is truncated from 25 to 24"));
    EXPECT_EQ(b.log.header.firingorder[23], "24");
    EXPECT_EQ(b.log.header.firingangle[23], 24);
}

TEST(Elements, HeaderIsKeptFromOneLoadToTheNext)
{
    reader_bench b;
    // The second load overwrites only what it carries. NUMZYL stays 6, and firing order entries 2
    // to 5 keep their earlier values.
    b.load(lines({"<HEADER>", "<NUMZYL>6</NUMZYL>", "<FIRINGORDER>1 2 3 4 5 6</FIRINGORDER>", "</HEADER>"}));
    b.load(lines({"<HEADER>", "<ENGINETYPE>2</ENGINETYPE>", "<FIRINGORDER>9 8</FIRINGORDER>", "</HEADER>"}));
    EXPECT_EQ(b.log.header.numzyl, 6);
    EXPECT_EQ(b.log.header.enginetype, 2);
    EXPECT_EQ(b.log.header.firingorder[0], "9");
    EXPECT_EQ(b.log.header.firingorder[5], "6");
}

TEST(Elements, ChartKeysSetTheChartAndTrace)
{
    reader_bench b;
    // Set before the load, so the check below can see that XAXISTICKS reached the chart.
    b.chart.setXAxisTickMajorCount(6);
    b.load(lines({"<XAXISMIN>0.5</XAXISMIN>", "<XAXISSPAN>0.25 days</XAXISSPAN>", "<YAXISMIN>-10</YAXISMIN>",
                  "<YAXISSPAN>160</YAXISSPAN>", "<XAXISTICKS>40000</XAXISTICKS>", "<YAXISTICKS>8</YAXISTICKS>",
                  "<BACKGROUNDCOLOR>&HC0C0C0</BACKGROUNDCOLOR>", "<XAXISTICKCOLOR>255</XAXISTICKCOLOR>",
                  "<TITLEFONTCOLOR>red</TITLEFONTCOLOR>", "<XAXISDATETIMEFORMAT>d/m hh:nn</XAXISDATETIMEFORMAT>"}));
    const log_header& h = b.log.header;
    EXPECT_EQ(h.xaxismin, 0.5);
    // The span is read from its leading number, so 0.25 days gives 0.25.
    EXPECT_EQ(h.xaxisspan, 0.25);
    // The load shows one day from the minimum once it is read.
    EXPECT_EQ(b.chart.XAxisMin(), 0.5);
    EXPECT_EQ(b.chart.YAxisMin(), -10);
    // YAxisMax is the minimum plus the span: -10 + 160 = 150.
    EXPECT_EQ(b.chart.YAxisMax(), 150);
    EXPECT_EQ(h.xaxisticks, 0);                   // beyond 16 bits: the header keeps its value ...
    EXPECT_NE(b.chart.XAxisTickMajorCount(), 6);  // ... the chart takes it as 32-bit
    EXPECT_EQ(b.chart.YAxisTickMajorCount(), 8);
    EXPECT_EQ(h.backgroundcolor, 0xC0C0C0);
    EXPECT_EQ(b.chart.BackGroundColor(), 0xC0C0C0u);
    EXPECT_EQ(b.chart.XAxisTickMajorColor(), 255u);
    // One tick colour key sets both the major and the minor ticks.
    EXPECT_EQ(b.chart.XAxisTickMinorColor(), 255u);
    EXPECT_EQ(b.chart.XAxisDateTimeFormatString(), "d/m hh:nn");
    for (const char* trace : {"xaxismin 0.5", "xaxisspan 0.25 days", "xaxisticks 40000", "titlefontcolor red",
                              "xaxisdatetimeformat d/m hh:nn"})
        EXPECT_TRUE(b.traces.contains(trace)) << trace;
    // red is not a colour number, so the key traces an error as well as its content.
    EXPECT_TRUE(b.traces.contains("Parser, tag TITLEFONTCOLOR: error: "));
}

TEST(Elements, TheFileNameDateWinsOverLogdate)
{
    // A file name starting with a date gives the log date, and the system's date order decides how
    // the digits after the year are read. Without one, LOGDATE's date is used. The LOGDATE text is
    // kept either way.
    const struct {
        const char* file;
        date_order order;
        QDate expected;
    } cases[] = {
        {"20240301Va_a.xlg", date_order::day_first, QDate(2024, 3, 1)},
        {"20240301Va_a.xlg", date_order::month_first, QDate(2024, 1, 3)},  // the system's order decides
        {"Va_a.xlg", date_order::day_first, QDate(2023, 12, 24)},
        {"Va_a.xlg", date_order::month_first, QDate(2023, 12, 24)},  // 24 is no month: invalid that way round
    };
    for (const auto& c : cases) {
        reader_bench b;
        set_date_order_override(c.order);
        b.load(lines({"<HEADER>", "<LOGDATE>20231224 18:00</LOGDATE>", "</HEADER>"}), c.file);
        // Read month first, 20231224 is invalid, so log_date stays 0 and LOGDATE traces an error.
        if (QLatin1String(c.file) == QLatin1String("Va_a.xlg") && c.order == date_order::month_first) {
            EXPECT_EQ(b.log.log_date, 0.0);
            EXPECT_TRUE(b.traces.contains("Parser, tag LOGDATE: error: "));
        } else {
            EXPECT_EQ(b.log.log_date, to_serial(c.expected)) << c.file;
        }
        EXPECT_EQ(b.log.header.logdate, "20231224 18:00");
    }
}

}  // namespace

namespace {

TEST(Elements, AnUndefinedTagInALinearDefinitionIsSkipped)
{
    const struct {
        const char* fields;
        QStringList channels;
        bool traced;  // the failure of the last field is still pending at the end
    } cases[] = {
        {"T0 T9 T1", {"SPEED"}, false},  // the next field clears the failure
        {"T0 T1 T9", {"SPEED"}, true},
        {"T0 T1", {"SPEED"}, false},
    };
    for (const auto& c : cases) {
        reader_bench b;
        const QByteArray def = QByteArray("<LINEAR>") + c.fields + "</LINEAR>";
        b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "<T1><NAME>Speed</NAME></T1>", "<REC1>",
                      def.constData(), "</REC1>", "</STRUCTURE>", "<DATA>", "<REC1>10:00:00 7 8</REC1>"}));
        EXPECT_EQ(b.log.parser.channel_list, c.channels) << c.fields;
        EXPECT_EQ(b.traces.contains("Parser, tag LINEAR: error: "), c.traced) << c.fields;
        ASSERT_EQ(b.chart.RowCount(), 1) << c.fields;
        // T9's value has no channel; T1's reaches SPEED wherever it stands.
        EXPECT_EQ(b.chart.ChannelValue(0, 0), QByteArray(c.fields) == "T0 T9 T1" ? 8 : 7) << c.fields;
    }
}

}  // namespace

namespace {

// A record defined twice keeps its first kind and fields; the second
// definition still adds what it names (channels, a diagram) and the failure
// still pending at its end is traced.
TEST(Elements, ARecordDefinedTwiceKeepsItsFirstDefinition)
{
    // Each case defines REC9 twice. The single traced error is "defined already", except where the
    // second POLAR's sample tag T9 is undefined.
    const struct {
        const char* first;
        const char* second;
        const char* kind;
        QStringList fields;
        QStringList channels;
        QStringList diagrams;
        const char* traced;
    } cases[] = {
        {"<LINEAR>T0 T1</LINEAR>",
         "<LINEAR>T0 T2</LINEAR>",
         "LINEAR",
         {"REC9", "T0", "T1"},
         {"SPEED", "TEMP"},
         {},
         "defined already"},
        {"<LINEAR>T0 T1</LINEAR>",
         "<LINEAR>T0</LINEAR>",
         "LINEAR",
         {"REC9", "T0", "T1"},
         {"SPEED"},
         {},
         "defined already"},
        {"<POLAR>T0 T3 T3</POLAR>",
         "<LINEAR>T0 T2</LINEAR>",
         "POLAR",
         {"REC9", "T0", "T3", "T3"},
         {"TEMP"},
         {"Angular Signal"},
         "defined already"},
        {"<LINEAR>T0 T1</LINEAR>",
         "<POLAR>T0 T3 T3</POLAR>",
         "LINEAR",
         {"REC9", "T0", "T1"},
         {"SPEED"},
         {"Angular Signal"},
         "defined already"},
        {"<POLAR>T0 T3 T3</POLAR>",
         "<POLAR>T0 T3 T9</POLAR>",
         "POLAR",
         {"REC9", "T0", "T3", "T3"},
         {},
         {"Angular Signal"},
         "sample tag is not defined"},
    };
    for (const auto& c : cases) {
        reader_bench b;
        b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "<T1><NAME>Speed</NAME></T1>",
                      "<T2><NAME>Temp</NAME></T2>", "<T3><NAME>Angular Signal</NAME></T3>", "<REC9>", c.first,
                      "</REC9>", "<REC9>", c.second, "</REC9>", "</STRUCTURE>"}));
        const std::string label = std::string(c.first) + " then " + c.second;
        EXPECT_EQ(*b.log.parser.record_kinds.item("REC9"), c.kind) << label;
        EXPECT_EQ(*b.log.parser.record_fields.item("REC9"), c.fields) << label;
        EXPECT_EQ(b.log.parser.channel_list, c.channels) << label;
        EXPECT_EQ(b.host.diagrams, c.diagrams) << label;
        const QStringList errors = b.traces.lines().filter("Parser, tag ");
        // On failure, the message joins all parser errors with |.
        ASSERT_EQ(errors.size(), 1) << label << errors.join('|').toStdString();
        EXPECT_TRUE(errors[0].contains(c.traced)) << label << errors[0].toStdString();
    }
}

// A definition over the field limit is refused whole: no kind, no fields, no
// channel or diagram, and the fields it would have had stay free for others.
TEST(Elements, ADefinitionWithTooManyFieldsIsRefusedWhole)
{
    for (const char* kind : {"LINEAR", "POLAR"}) {
        // T0 T1 T3 plus record_fields - 2 more T1 words makes record_fields + 1 fields, one over
        // the limit.
        std::string words = "T0 T1 T3";
        for (std::size_t i = 3; i <= log_limits::record_fields; ++i)
            words += " T1";
        const std::string wide = std::string("<") + kind + ">" + words + "</" + kind + ">";
        reader_bench b;
        b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "<T1><NAME>Speed</NAME></T1>",
                      "<T3><NAME>Angular Signal</NAME></T3>", "<REC8>", wide.c_str(), "</REC8>", "<REC9>",
                      "<LINEAR>T0 T1</LINEAR>", "</REC9>", "</STRUCTURE>"}));
        EXPECT_EQ(b.log.parser.record_kinds.item("REC8"), nullptr) << kind;
        EXPECT_EQ(b.log.parser.record_fields.item("REC8"), nullptr) << kind;
        EXPECT_TRUE(b.host.diagrams.isEmpty()) << kind;
        // REC9, defined after REC8, still gets SPEED, so REC8 took no channel of its own.
        EXPECT_EQ(b.log.parser.channel_list, QStringList({"SPEED"})) << kind;  // from REC9 alone
        EXPECT_TRUE(b.traces.contains("REC8 refused: more than 4096 fields")) << kind;
    }
}

}  // namespace
