// Reading elements from a log: nesting, content, comments, failures, line
// ends, the end of the file and the refusals of a load.
#include "tests/logs/varnox_log_generator.h"
#include "varnox_fixture.h"

#include <gtest/gtest.h>

using namespace varnox_test;

namespace {

// A tag defined on one line still gets its NAME, plus a TAG entry equal to its own element name.
// The parser's stack of open tags is empty once STRUCTURE closes.
TEST(Reader, NestedElementsOnOneLineDefineATag)
{
    reader_bench b;
    EXPECT_EQ(b.load(lines({"<STRUCTURE>", "<T0><NAME>TIME</NAME></T0>", "</STRUCTURE>"})), load_result::loaded);
    EXPECT_EQ(b.entry("T0", "NAME"), "TIME");
    EXPECT_EQ(b.entry("T0", "TAG"), "T0");
    EXPECT_TRUE(b.log.parser.tag_stack.empty());
}

// When two child elements share a line, only the first is kept. The second child, and the close of
// the parent, are lost.
TEST(Reader, SiblingsOnOneLineLoseTheirParentAndTheSecondSibling)
{
    reader_bench b;
    b.load(lines({"<STRUCTURE>", "<T1><NAME>Speed</NAME><UNIT>rpm</UNIT></T1>", "<T2>", "<NAME>Temp</NAME>",
                  "<UNIT>C</UNIT>", "</T2>", "</STRUCTURE>"}));
    EXPECT_EQ(b.entry("T1", "NAME"), "Speed");
    EXPECT_EQ(b.entry("T1", "UNIT"), "<none>");
    // Reading went on at the level above: the next tag is whole.
    EXPECT_EQ(b.entry("T2", "UNIT"), "C");
}

// Content spread over lines is joined with nothing between the pieces. "1 5 3" and "6 2 4" become
// "1 5 36 2 4", which split on blanks gives 1, 5, 36, 2, 4 and an empty sixth entry. Blanks around
// a line are dropped first, so "  V 2.1  " gives "V 2.1".
TEST(Reader, ContentPiecesAreJoinedWithoutASeparator)
{
    reader_bench b;
    b.load(lines(
        {"<HEADER>", "<FIRINGORDER>1 5 3", "6 2 4</FIRINGORDER>", "<FWVERS>", "  V 2.1  ", "</FWVERS>", "</HEADER>"}));
    const auto& order = b.log.header.firingorder;
    EXPECT_EQ(order[0], "1");
    EXPECT_EQ(order[2], "36");
    EXPECT_EQ(order[4], "4");
    EXPECT_EQ(order[5], "");
    EXPECT_EQ(b.log.header.fwvers, "V 2.1");
}

// The "v" before "<!--" on the same line is kept as content of VERSION. Neither the host nor the
// parser records a comment for this line.
TEST(Reader, TextBeforeAnOpenTagAndAfterAnInnerCloseTagIsContent)
{
    reader_bench b;
    // "<!-- a > b -->" is no comment: its name ends at the first ">", and " b -->"
    // is content of VERSION.
    b.load(lines({"<HEADER>", "<VERSION>", "v<!-- a > b -->", "</VERSION>", "</HEADER>"}));
    EXPECT_EQ(b.log.header.version, "v b -->");
    EXPECT_TRUE(b.host.comments.isEmpty());
    EXPECT_TRUE(b.log.parser.comment_list.isEmpty());
}

// A comment is taken only when "<!--" and a later "-->" leave room for a text between them.
// "<!---->" gives an empty text, while "<!-->" and "<!--->" give nothing.
TEST(Reader, CommentTable)
{
    const struct {
        const char* line;
        // Expected texts, with the blanks inside the markers kept as they are.
        QStringList comments;
    } cases[] = {
        {"<!-- service visit -->", {" service visit "}},
        {"<!---->", {""}},
        {"<!-->", {}},  // too short to hold a text: nothing, no crash
        {"<!--->", {}},
        {"<!-- not closed ->", {}},
        {"<#-- hidden -->", {}},
        {"<!--a--><!--b-->", {"a"}},  // after a comment the rest is searched for a close tag first
    };
    // Each line is placed inside DATA. The load must still succeed, and the host and the parser's
    // comment_list must hold the same texts.
    for (const auto& c : cases) {
        reader_bench b;
        EXPECT_EQ(b.load(lines({"<DATA>", c.line, "</DATA>"})), load_result::loaded) << c.line;
        EXPECT_EQ(b.host.comments, c.comments) << c.line;
        EXPECT_EQ(b.log.parser.comment_list, c.comments) << c.line;
    }
}

// The mismatched "</NUMZYLL>" fails NUMZYL, and that fails HEADER and ends the whole reading. No
// later key is applied. Byte 10 is where the failing line begins, just after "<HEADER>\r\n".
TEST(Reader, AFailingHeaderChildEndsTheWholeReading)
{
    reader_bench b;
    b.load(lines({"<HEADER>", "<NUMZYL>6</NUMZYLL>", "<ENGINETYPE>4</ENGINETYPE>", "</HEADER>",
                  "<RATEDSPEED>750</RATEDSPEED>"}));
    EXPECT_EQ(b.log.header.numzyl, 0);
    EXPECT_EQ(b.log.header.enginetype, 0);
    EXPECT_EQ(b.log.header.ratedspeed, 0);
    ASSERT_FALSE(b.host.progress.isEmpty());
    EXPECT_EQ(b.host.progress.last(), "log read only up to byte 10: error inside HEADER");
}

TEST(Reader, SiblingKeysInATopLevelHeaderEndTheReadingAtItsCloseTag)
{
    reader_bench b;
    const auto r = b.load(lines({"<HEADER>", "<NUMZYL>6</NUMZYL><CYLCONF>4</CYLCONF>", "<ENGINETYPE>4</ENGINETYPE>",
                                 "</HEADER>", "<RATEDSPEED>750</RATEDSPEED>"}));
    EXPECT_EQ(r, load_result::ended_early);
    EXPECT_EQ(b.log.header.numzyl, 6);
    EXPECT_EQ(b.log.header.cylconf, 0);     // lost with HEADER
    EXPECT_EQ(b.log.header.enginetype, 4);  // read at the top level, still applied
    EXPECT_EQ(b.log.header.ratedspeed, 0);  // after the stray </HEADER>: not read
    EXPECT_EQ(b.host.progress.last(), "log read only up to byte 78: unexpected close tag");
}

// The same sibling line inside nested elements does not stop the load at the first stray tag. It
// shifts each later close tag one level up until the top level meets one.
TEST(Reader, SiblingKeysInsideAnotherElementMakeItFailAtTheStrayCloseTag)
{
    reader_bench b;
    const auto r =
        b.load(lines({"<LOG>", "<SECTION>", "<HEADER>", "<NUMZYL>6</NUMZYL><CYLCONF>4</CYLCONF>", "</HEADER>",
                      "<ENGINETYPE>4</ENGINETYPE>", "</SECTION>", "<RATEDSPEED>750</RATEDSPEED>", "</LOG>"}));
    // </HEADER> ends SECTION; the lines after it are read at the LOG level,
    // where the stray </SECTION> ends LOG; the top level then sees </LOG>.
    EXPECT_EQ(r, load_result::ended_early);
    EXPECT_EQ(b.log.header.numzyl, 6);
    EXPECT_EQ(b.log.header.cylconf, 0);
    EXPECT_EQ(b.log.header.enginetype, 4);
    // RATEDSPEED, read at the LOG level after SECTION ended, is applied, unlike in the top-level
    // case above.
    EXPECT_EQ(b.log.header.ratedspeed, 750);
}

// The close tag must match the open tag byte for byte, so "</numzyl>" leaves NUMZYL unclosed and
// unapplied. The next line inside DATA is still read, and CYLCONF gets 2.
TEST(Reader, CloseTagsAreComparedExactly)
{
    reader_bench b;
    b.load(lines({"<DATA>", "<NUMZYL>6</numzyl>", "<CYLCONF>2</CYLCONF>", "</DATA>"}));
    EXPECT_EQ(b.log.header.numzyl, 0);
    EXPECT_EQ(b.log.header.cylconf, 2);
}

// Two lines of 5000 characters make exactly 10000 characters of content. A third line "y" goes
// past that, and VERSION keeps nothing at all.
TEST(Reader, ContentLongerThan10000CharactersFailsTheElement)
{
    reader_bench b;
    const QByteArray piece(5000, 'x');
    b.load("<DATA>\r\n<VERSION>\r\n" + piece + "\r\n" + piece + "\r\ny\r\n</VERSION>\r\n");
    EXPECT_EQ(b.log.header.version, "");
    reader_bench c;
    c.load("<DATA>\r\n<VERSION>\r\n" + piece + "\r\n" + piece + "\r\n</VERSION>\r\n</DATA>\r\n");
    EXPECT_EQ(c.log.header.version.size(), 10000);  // exactly 10000 is still content
}

// "</" with no ">" after it stays part of the content. The next line's </FWVERS> closes the
// element, and NUMZYL after it is still read.
TEST(Reader, AnUnclosedCloseTagIsContentAndNeverHangs)
{
    reader_bench b;
    b.load(lines({"<HEADER>", "<FWVERS>1.2 </", "</FWVERS>", "<NUMZYL>6</NUMZYL>", "</HEADER>"}));
    EXPECT_EQ(b.log.header.fwvers, "1.2 </");
    EXPECT_EQ(b.log.header.numzyl, 6);
    reader_bench last;
    // A file that ends inside such content still returns loaded.
    EXPECT_EQ(last.load("<DATA>\r\n<FWVERS>abc </"), load_result::loaded);
}

// 300 open <A> tags on one line push reading past the depth limit, so NUMZYL on the next line is
// never applied.
TEST(Reader, NestingDeeperThan256LevelsFailsTheElement)
{
    reader_bench b;
    QByteArray deep = "<DATA>\r\n";
    for (int i = 0; i < 300; ++i)
        deep += "<A>";
    deep += "x\r\n<NUMZYL>5</NUMZYL>\r\n</DATA>\r\n";
    EXPECT_EQ(b.load(deep), load_result::loaded);
    // Reading goes on 256 levels deep, where every further element fails too.
    EXPECT_EQ(b.log.header.numzyl, 0);

    // DATA, then A levels, then NUMZYL as the 256th or the 257th level.
    for (const auto& [a_levels, numzyl] : {std::pair{254, 5}, std::pair{255, 0}}) {
        reader_bench c;
        QByteArray log = "<DATA>\r\n";
        for (int i = 0; i < a_levels; ++i)
            log += "<A>\r\n";
        c.load(log + "<NUMZYL>5</NUMZYL>\r\n");
        EXPECT_EQ(c.log.header.numzyl, numzyl) << a_levels;
    }
}

// The last line counts whether or not a line end follows it. The hour index for 10 is 9 past the
// structure, the same value that 7 plus a two-byte CR LF gives in the next test.
TEST(Reader, TheLastLineOfTheFileIsApplied)
{
    for (const char* end : {"", "\r\n"}) {
        reader_bench b;
        b.load(structure() + "<DATA>\r\n<REC1>10:00:00 750 31</REC1>" + end);
        EXPECT_EQ(b.chart.RowCount(), 1) << "end " << end;
        EXPECT_EQ(b.log.hour_index[10], structure().size() + 9) << "end " << end;
    }
}

// CR LF, CR alone and LF alone all end a line. The hour position shifts by the length of the line
// end after "<DATA>": 9, 8 and 8.
TEST(Reader, LinesEndAtCrLfCrOrLf)
{
    for (const char* end : {"\r\n", "\r", "\n"}) {
        reader_bench b;
        b.load(structure() + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>", "<REC1>10:00:01 751 32</REC1>"}, end));
        EXPECT_EQ(b.chart.RowCount(), 2) << int(end[0]);
        EXPECT_EQ(b.log.hour_index[10], structure().size() + 7 + qsizetype(strlen(end))) << int(end[0]);
    }
}

// Only blanks around a line are dropped. Tabs inside content survive.
TEST(Reader, BlanksAroundLinesAreIgnoredButTabsStay)
{
    reader_bench b;
    b.load(lines({"   <HEADER>  ", "  <FWVERS>\tV1\t</FWVERS>   ", "</HEADER>"}));
    EXPECT_EQ(b.log.header.fwvers, "\tV1\t");
}

// A line longer than 64·1024·1024 = 67108864 bytes is cut to that length and traced. The lines
// after it are still read, and NUMZYL gets 3.
TEST(Reader, TooLongLineIsCutAndTraced)
{
    reader_bench b;
    QByteArray log = "<DATA>\r\n<FWVERS>";
    log += QByteArray(64 * 1024 * 1024, 'x');
    log += "</FWVERS>\r\n<NUMZYL>3</NUMZYL>\r\n</DATA>\r\n";
    b.load(log);
    EXPECT_TRUE(b.traces.contains("cut to 67108864 bytes")) << b.traces.lines().join('\n').toStdString();
    EXPECT_EQ(b.log.header.numzyl, 3);
}

// A name without a leading date asks with OK and Cancel before anything is touched. Cancel returns
// declined and keeps the earlier log's hour index, date, rows and the single prepare call.
TEST(Reader, AnUndatedNameAsksFirstAndCancelChangesNothing)
{
    reader_bench b;
    b.load(structure() + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>", "</DATA>"}));
    // Copied before the declined load so it can be compared afterward.
    const auto hours = b.log.hour_index;
    b.host.answers.push_back(msg_result::cancel);
    EXPECT_EQ(b.load(lines({"<DATA>", "</DATA>"}), "service.xlg"), load_result::declined);
    ASSERT_EQ(b.host.messages.size(), 1);
    EXPECT_EQ(b.host.messages[0],
              "notification|Filename does not contain a date string !\r\nIt seems that this filename is not "
              "created by Logger Software.\r\nContinue with OK can cause unwanted effects !");
    EXPECT_EQ(b.host.message_buttons[0], msg_buttons::ok_cancel);
    EXPECT_EQ(b.log.hour_index, hours);
    EXPECT_EQ(b.log.log_date, march_1());
    EXPECT_EQ(b.chart.RowCount(), 1);
    EXPECT_EQ(b.host.prepared.size(), 1);

    // With ok, the log loads with log_date 0, and x values are plain fractions of a day: 11:00
    // gives 11/24.
    b.host.answers.push_back(msg_result::ok);
    EXPECT_EQ(b.load(structure() + lines({"<DATA>", "<REC1>11:00:00 750 31</REC1>"}), "0service.xlg"),
              load_result::loaded);
    EXPECT_EQ(b.log.log_date, 0.0);
    EXPECT_DOUBLE_EQ(b.chart.RowX(0), 11.0 / 24);
}

// A name whose date is impossible (month 13) or too short ("2024Va") is refused, and so is a file
// that cannot be opened. Each refusal shows one OK-only message and never switches the window to
// loading.
TEST(Reader, AnInvalidNameDateOrAnUnopenableFileRefusesTheLoad)
{
    const struct {
        const char* name;
        bool create;
        load_result result;
        const char* says;
    } cases[] = {
        {"20241301Va_x.xlg", true, load_result::bad_file_date, "does not begin with a valid date"},
        {"2024Va.xlg", true, load_result::bad_file_date, "does not begin with a valid date"},
        {"20240301Va_missing.xlg", false, load_result::open_failed, "cannot be opened"},
    };
    for (const auto& c : cases) {
        reader_bench b;
        // A first, good load gives the refused load something that must stay unchanged.
        b.load(structure() + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>"}));
        const QString path = b.dir.filePath(c.name);
        // Only the date cases create their file, so the third path is missing when open_logfile
        // runs.
        if (c.create)
            b.write(lines({"<DATA>", "</DATA>"}), c.name);
        EXPECT_EQ(b.reader.open_logfile(path), c.result) << c.name;
        ASSERT_EQ(b.host.messages.size(), 1) << c.name;
        EXPECT_TRUE(b.host.messages[0].contains(c.says)) << b.host.messages[0].toStdString();
        EXPECT_EQ(b.host.message_buttons[0], msg_buttons::ok);
        // The log loaded before is untouched and the window was never switched to loading.
        EXPECT_EQ(b.host.prepared.size(), 1) << c.name;
        EXPECT_EQ(b.chart.RowCount(), 1) << c.name;
        EXPECT_NE(b.log.hour_index[10], 0) << c.name;
        EXPECT_TRUE(b.host.load_enabled);
        EXPECT_FALSE(b.host.cancel_visible);
        EXPECT_FALSE(b.host.busy);
    }
}

// With one line per step, the callback sees the loading state: load disabled, cancel shown, busy.
// Afterwards all three are restored and abort_load finds nothing running. The x axis spans 1.0, a
// whole day in these fractional x values.
TEST(Reader, TheWindowShowsTheLoadAndIsRestoredAfterIt)
{
    reader_bench b;
    bool seen_loading = false;
    const auto r = b.load_in_steps(
        structure() + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>", "</DATA>"}), step_budget{1}, [&](int) {
            seen_loading = !b.host.load_enabled && b.host.cancel_visible && b.host.busy && b.reader.loading();
        });
    EXPECT_EQ(r, load_result::loaded);
    EXPECT_TRUE(seen_loading);
    EXPECT_TRUE(b.host.load_enabled);
    EXPECT_FALSE(b.host.cancel_visible);
    EXPECT_FALSE(b.host.busy);
    EXPECT_FALSE(b.reader.abort_load());
    EXPECT_FALSE(b.reader.loading());
    EXPECT_DOUBLE_EQ(b.chart.XAxisMax() - b.chart.XAxisMin(), 1.0);
    // Once ended, a step does nothing and says how the load ended.
    EXPECT_EQ(b.reader.step(step_budget{1}), load_status::done);
}

// A cancel from the callback stops the load at the next line, and the 10 rows read so far are
// kept. Later steps report cancelled. A cancel with no load running does not spoil the next load,
// which reads all 50 rows.
TEST(Reader, CancelStopsAtTheNextLineAndKeepsTheRowsSoFar)
{
    reader_bench b;
    QByteArray log = structure() + "<DATA>\r\n";
    // The second is padded to two digits, so s = 5 gives "10:00:05".
    for (int s = 0; s < 50; ++s)
        log += QStringLiteral("<REC1>10:00:%1 750 31</REC1>\r\n").arg(s, 2, 10, QLatin1Char('0')).toLatin1();
    EXPECT_EQ(b.load_in_steps(log, step_budget{1},
                              [&](int) {
                                  if (b.chart.RowCount() == 10)
                                      b.reader.cancel();
                              }),
              load_result::cancelled);
    EXPECT_EQ(b.chart.RowCount(), 10);
    EXPECT_FALSE(b.reader.abort_load());
    EXPECT_TRUE(b.host.load_enabled);
    EXPECT_FALSE(b.host.cancel_visible);
    EXPECT_EQ(b.reader.step(), load_status::cancelled);
    // Cancel with no load running leaves the next load alone.
    b.reader.cancel();
    EXPECT_EQ(b.load(log), load_result::loaded);
    EXPECT_EQ(b.chart.RowCount(), 50);
}

// Three logs draw no row for different reasons: polar records only, refused records, and 40
// unclosed levels. A budget of one line, or of one byte, still ends each step after exactly one
// line, so the step count equals the count of '\n'.
TEST(Reader, AStepEndsWhenItsBudgetIsSpentWhateverTheLinesHold)
{
    const QByteArray only_polar =
        structure() + lines({"<DATA>", "<REC2>10:00:00 1 2 3 4</REC2>", "<REC2>10:00:10 1 2 3 4</REC2>", "</DATA>"});
    const QByteArray only_failing =
        structure() + lines({"<DATA>", "<REC1>noon 750 31</REC1>", "<REC9>10:00:00 1</REC9>", "</DATA>"});
    QByteArray deep = "<DATA>\r\n";
    for (int i = 0; i < 40; ++i)
        deep += "<A>\r\n";
    for (const QByteArray& log : {only_polar, only_failing, deep}) {
        const qsizetype line_count = log.count('\n');
        // One line a step: a step can end inside any element, at any depth.
        reader_bench b;
        std::int64_t lines_before = 0;
        bool one_line_each = true;
        b.load_in_steps(log, step_budget{1}, [&](int) {
            one_line_each = one_line_each && b.reader.lines_read() == lines_before + 1;
            lines_before = b.reader.lines_read();
        });
        EXPECT_TRUE(one_line_each);
        EXPECT_EQ(b.steps, line_count);
        EXPECT_EQ(b.chart.RowCount(), 0);
        // A byte budget ends a step at the first line that reaches it.
        reader_bench c;
        c.load_in_steps(log, step_budget{0, 1});
        EXPECT_EQ(c.steps, line_count);
        // A time budget lets a small log through in one step.
        reader_bench d;
        // A 60-second time budget lets each small log finish in the first call, so the step
        // callback never runs.
        d.load_in_steps(log, step_budget{0, 0, 60000});
        EXPECT_EQ(d.steps, 0);
    }
}

TEST(Reader, ATimeBudgetSplitsALongLoadIntoSteps)
{
    // Seven megabytes take several milliseconds on any machine: a budget of
    // one millisecond hands control back many times, and the load still ends
    // with every row.
    log_options options;
    // 30000 generated seconds must still give 30000 rows however often the load hands back
    // control.
    options.seconds = 30000;
    reader_bench b;
    EXPECT_EQ(b.load_in_steps(QByteArray::fromStdString(generate_log(options)), step_budget{0, 0, 1}),
              load_result::loaded);
    EXPECT_GE(b.steps, 2);
    EXPECT_EQ(b.chart.RowCount(), 30000);
}

// Setting refresh_chart partway through makes the reader redraw at the next record and once more
// at the end, then clear the flag. The chart is no longer updating when the load ends.
TEST(Reader, TheRefreshTimerRedrawsTheChartBetweenRecords)
{
    const QByteArray log = structure()
                           + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>", "<REC1>10:00:01 750 31</REC1>",
                                    "<REC1>10:00:02 750 31</REC1>", "</DATA>"});
    reader_bench b;
    int redraws = 0;
    b.chart.changed = [&] { ++redraws; };
    bool ticked = false;
    b.load_in_steps(log, step_budget{1}, [&](int) {
        if (b.chart.RowCount() == 2 && !ticked) {
            ticked = true;
            redraws = 0;
            b.log.refresh_chart = vb_true;
        }
    });
    EXPECT_EQ(b.log.refresh_chart, 0);
    EXPECT_GE(redraws, 2);  // once on the tick, once at the end
    EXPECT_FALSE(b.chart.updating());

    // However large the budget, the step ends after the redraw so the window can paint.
    reader_bench c;
    // With the flag set before the load and an unlimited budget, the step still ends after the
    // redraw, once, and the rest of the log is read afterward.
    c.log.refresh_chart = vb_true;
    c.load_in_steps(log, step_budget{});
    EXPECT_EQ(c.steps, 1);
    EXPECT_EQ(c.chart.RowCount(), 3);
}

// Worked shares: 8/30 is 27 %, 15/30 is 50 %, 21/30 is 70 % and 30/30 is 100 %.
TEST(Reader, ProgressIsTheShareOfTheFileRead)
{
    reader_bench b;
    // 30 bytes, lines of 8, 7, 6 and 9: whatever element a line is in, the
    // share counts from the start of the file, so the end reads 100 %.
    b.load(lines({"<DATA>", "<A>xx", "</A>", "</DATA>"}));
    // A log that draws no row says so in place of the 100 %.
    EXPECT_EQ(b.host.progress,
              QStringList({"27 %", "50 %", "70 %", "100 %", "no record drawn (4 lines, 0 data records)"}));
}

// Each junk line is 998 characters plus CR LF, 1000 bytes in all. The reading stops at byte 10000,
// where the eleventh line begins.
TEST(Reader, AReadingThatEndsAtTheTopLevelSaysWhereAndWhy)
{
    reader_bench b;
    // 12 lines of 1000 bytes of stray text outside any element.
    QByteArray junk;
    for (int i = 0; i < 12; ++i)
        junk += QByteArray(998, 'x') + "\r\n";
    EXPECT_EQ(b.load(junk), load_result::ended_early);
    EXPECT_EQ(b.host.progress.last(),
              "log read only up to byte 10000: too much text outside any element (not a Varnox log?)");
    // "<DATA>\r\n" and "</DATA>\r\n" take 17 bytes, so the stray "</B>" begins at byte 17.
    EXPECT_EQ(b.load(lines({"<DATA>", "</DATA>", "</B>", "<DATA>"})), load_result::ended_early);
    EXPECT_EQ(b.host.progress.last(), "log read only up to byte 17: unexpected close tag");
}

// REC1 lines inside STRUCTURE or outside any element are not data. They draw no row and set no
// hour position.
TEST(Reader, RecordsAtTheTopLevelOrInsideStructureAreNotData)
{
    reader_bench b;
    b.load(structure().replace("</STRUCTURE>\r\n", "<REC1>10:00:00 1 2</REC1>\r\n</STRUCTURE>\r\n")
           + lines({"<REC1>11:00:00 1 2</REC1>"}));
    EXPECT_EQ(b.chart.RowCount(), 0);
    EXPECT_EQ(b.log.hour_index[10], 0);
    EXPECT_EQ(b.log.hour_index[11], 0);
}

}  // namespace

namespace {

// A load that draws nothing shows one OK message with the file name and counts of lines,
// definitions, LINEAR definitions and data records. The structure alone has 28 lines, 2
// definitions and 1 LINEAR. Adding DATA and two refused records gives 31 lines and 2 data records,
// though neither draws.
TEST(Reader, AFileThatGivesNoRowSaysSoOnceWithWhatItHeld)
{
    QByteArray binary;
    for (int i = 0; i < 40000; ++i)
        binary += char((i * 7919) % 251 + 1);
    const struct {
        const char* what;
        QByteArray log;
        const char* found;
        const char* status;  // the last progress text
    } cases[] = {
        {"empty file", "", "0 lines read; 0 record definitions, 0 of them LINEAR; 0 data records",
         "no record drawn (0 lines, 0 data records)"},
        {"structure only", structure(), "28 lines read; 2 record definitions, 1 of them LINEAR; 0 data records",
         "no record drawn (28 lines, 0 data records)"},
        {"every time refused", structure() + lines({"<DATA>", "<REC1>noon 750 31</REC1>", "<REC1>25:00:00 1 2</REC1>"}),
         "31 lines read; 2 record definitions, 1 of them LINEAR; 2 data records",
         "no record drawn (31 lines, 2 data records)"},
        {"a Rudlex log", lines({"01.03.24 10:00:00 ;P;0001;0002", "01.03.24 10:00:01 ;D;12;13;14"}),
         "2 lines read; 0 record definitions, 0 of them LINEAR; 0 data records",
         "no record drawn (2 lines, 0 data records)"},
        {"binary bytes", binary, "record definitions, 0 of them LINEAR; 0 data records", "log read only up to byte"},
    };
    for (const auto& c : cases) {
        reader_bench b;
        b.load(c.log);
        ASSERT_EQ(b.host.messages.size(), 1) << c.what;
        EXPECT_EQ(b.host.message_buttons[0], msg_buttons::ok);
        const QString& box = b.host.messages[0];
        EXPECT_TRUE(box.startsWith("notification|No record of this log could be drawn:\r\n20240301Va_test.xlg\r\n"))
            << box.toStdString();
        EXPECT_TRUE(box.contains(c.found)) << c.what << ": " << box.toStdString();
        EXPECT_TRUE(b.host.progress.last().startsWith(c.status))
            << c.what << ": " << b.host.progress.last().toStdString();
    }
    // A cancelled load, and one that draws a row, say nothing.
    reader_bench b;
    b.load(structure() + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>"}));
    b.load_in_steps(structure(), step_budget{1}, [&](int) { b.reader.cancel(); });
    EXPECT_TRUE(b.host.messages.isEmpty());
}

}  // namespace
