// The second pass: which polar record is handed on for a chosen moment.
#include "varnox_fixture.h"

#include "varnox/polar_search.h"

#include <gtest/gtest.h>

using namespace varnox_test;

namespace {

// polar_bench adds to the reader bench the path of the written log and the records that the search
// hands to its draw callback. Each test can then check both the result code and what was actually
// drawn.
struct polar_bench : reader_bench {
    QString path;
    // Filled only by the callback in search and cleared at the start of each search, so one
    // search's records never mix with another's.
    std::vector<log_record> drawn;

    // Builds a log from the fixture's structure() and a DATA element holding the given lines, each
    // ended with CR LF. It closes DATA, writes the file and requires the first pass to load it
    // before any search is made.
    void load_records(std::initializer_list<const char*> records)
    {
        QByteArray log = structure() + "<DATA>\r\n";
        for (const char* r : records)
            log += QByteArray(r) + "\r\n";
        path = write(log + "</DATA>\r\n");
        ASSERT_EQ(reader.open_logfile(path), load_result::loaded);
    }
    // Runs the second pass on the reader's log and the written file for the moment `when`. The
    // diagram defaults to "Angular Signal", and the lambda collects every record the search hands
    // on.
    polar_result search(double when, const QString& diagram = QStringLiteral("Angular Signal"))
    {
        drawn.clear();
        return load_polar_record(log, path, when, diagram, [this](const log_record& r) { drawn.push_back(r); });
    }
    std::string drawn_time() const { return drawn.size() == 1 ? drawn[0].time : std::string("<none>"); }
};

// One row of the choice table: the data lines under the structure, the chosen moment, the expected
// result and the time expected to be drawn.
struct choice_case {
    const char* name;
    std::vector<const char*> records;
    double when;
    polar_result result;
    const char* drawn;
};

// Worked case: at 10:15:03, the records at 10:15:02 (1 s away) and 10:15:05 (2 s away) leave
// 10:15:02. With 10:15:01 and 10:15:05 both 2 s away, the earlier one wins. A record exactly 4 s
// away gives none_within, while the case named for 3.999 s draws 10:15:07.
TEST(PolarSearch, ChoiceTable)
{
    // The rows also fix how damage is answered. A mismatched or unclosed close tag gives
    // none_within. An open tag with nothing after it gives broken_record. A bad time text or an
    // empty record gives failed. Damage that follows an already found best still draws that best.
    const choice_case cases[] = {
        {"closer replaces, farther draws",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:00 1 2 3 4</REC2>", "<REC2>10:15:02 1 2 3 4</REC2>",
          "<REC2>10:15:05 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:02"},
        {"equally far: the earlier",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:01 1 2 3 4</REC2>", "<REC2>10:15:05 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:01"},
        {"nothing within 4 s",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:09 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::none_within,
         "<none>"},
        {"passed over, best, outside",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:14:50 1 2 3 4</REC2>", "<REC2>10:15:06 1 2 3 4</REC2>",
          "<REC2>10:15:20 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:06"},
        {"an hour without records",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>12:00:00 1 2 3 4</REC2>"},
         at(11, 0, 1),
         polar_result::no_records,
         "<none>"},
        {"the first record of the hour is drawn",
         {"<REC2>10:15:02 1 2 3 4</REC2>", "<REC2>10:15:09 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:02"},
        {"the last record of the log is drawn",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:02"},
        {"a record over two lines is never drawn",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2", "3 4</REC2>"},
         at(10, 15, 3),
         polar_result::not_found,
         "<none>"},
        {"the search starts at the chosen hour",
         {"<REC2>09:59:59 1 2 3 4</REC2>", "<REC2>10:00:05 1 2 3 4</REC2>"},
         at(10, 0, 1),
         polar_result::none_within,
         "<none>"},
        {"exactly 4 s lies outside",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:07 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::none_within,
         "<none>"},
        {"3.999 s lies inside",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:07 1 2 3 4</REC2>"},
         at(10, 15, 3, 1),
         polar_result::drawn,
         "10:15:07"},
        {"the next hour's first record is examined and drawn",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:59:50 1 2 3 4</REC2>", "<REC2>11:00:01 1 2 3 4</REC2>",
          "<REC1>11:00:02 1 2</REC1>", "<REC2>11:00:03 1 2 3 4</REC2>"},
         at(10, 59, 59),
         polar_result::drawn,
         "11:00:01"},
        {"hour 22's range ends after the first record of hour 23",
         {"<REC1>22:00:00 1 2</REC1>", "<REC2>22:59:50 1 2 3 4</REC2>", "<REC1>23:00:00 1 2</REC1>",
          "<REC2>23:00:01 1 2 3 4</REC2>"},
         at(22, 59, 58),
         polar_result::not_found,
         "<none>"},
        {"a mismatched close tag ends the search",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2 3 4</REC3>", "<REC2>10:15:03 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::none_within,
         "<none>"},
        {"an unclosed close tag ends the search",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2 3 4</REC2", "<REC2>10:15:03 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::none_within,
         "<none>"},
        {"nothing after the open tag ends the search",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>", "<REC2>10:15:03 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::broken_record,
         "<none>"},
        {"a broken line after the best draws the best",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2 3 4</REC2>", "<REC2>10:15:03 1 2 3"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:02"},
        {"a truncated last line after the best draws the best",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 1 2 3 4</REC2>", "<REC2>"},
         at(10, 15, 3),
         polar_result::drawn,
         "10:15:02"},
        {"a time that is not a time fails the search",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:0x 1 2 3 4</REC2>", "<REC2>10:15:03 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::failed,
         "<none>"},
        {"an empty record fails the search",
         {"<REC1>10:00:00 1 2</REC1>", "<REC2></REC2>", "<REC2>10:15:03 1 2 3 4</REC2>"},
         at(10, 15, 3),
         polar_result::failed,
         "<none>"},
    };
    // Each case gets a fresh bench, so no reader or log state carries from one row to the next.
    for (const choice_case& c : cases) {
        polar_bench b;
        // Unlike load_records, DATA is never closed here, so the last listed record is also the
        // last line of the file; the case "the last record of the log is drawn" depends on this.
        QByteArray log = structure() + "<DATA>\r\n";
        for (const char* r : c.records)
            log += QByteArray(r) + "\r\n";
        b.path = b.write(log);
        // ASSERT stops the whole table at the first log that fails to load, with the case name in
        // the message.
        ASSERT_EQ(b.reader.open_logfile(b.path), load_result::loaded) << c.name;
        EXPECT_EQ(b.search(c.when), c.result) << c.name;
        // drawn_time catches both a missing draw and a second draw for the same search.
        EXPECT_EQ(b.drawn_time(), c.drawn) << c.name;
    }
}

// The diagram name matches regardless of letter case: "ANGULAR signal" finds the definition named
// "Angular Signal". The drawn record carries its values as the raw text from the line, such as
// "1E1" and "-3", and the scale, colour and kind from its definition. It also carries the time
// text.
TEST(PolarSearch, TheDrawnRecordCarriesItsDefinition)
{
    polar_bench b;
    b.load_records({"<REC1>10:00:00 1 2</REC1>", "<REC2>10:15:02 479 -3 1E1 7</REC2>"});
    EXPECT_EQ(b.search(at(10, 15, 3), QStringLiteral("ANGULAR signal")), polar_result::drawn);
    ASSERT_EQ(b.drawn.size(), 1u);
    const log_record& r = b.drawn[0];
    EXPECT_EQ(r.values, std::vector<std::string>({"479", "-3", "1E1", "7"}));
    EXPECT_EQ(r.scales, std::vector<std::string>({"2", "2", "2", "2"}));
    EXPECT_EQ(r.name, "Angular Signal");
    EXPECT_EQ(r.colour, 0xFF00u);
    EXPECT_EQ(r.kind, "POLAR");
    EXPECT_EQ(r.time, "10:15:02");
}

// A record definition with no SCALE or COLOR is still drawn. Each of its two values gets scale
// "1", the colour is 0, and both missing parameters are traced.
TEST(PolarSearch, ARecordWithoutScaleOrColourIsStillDrawn)
{
    polar_bench b;
    QByteArray log = structure();
    // The extra tag T4 and the REC3 definition go just before the structure's close tag, so they
    // are read inside STRUCTURE like the others.
    log.replace("</STRUCTURE>",
                "<T4><NAME>Angular Speed</NAME></T4>\r\n<REC3>\r\n<POLAR>T0 T4 T4</POLAR>\r\n"
                "</REC3>\r\n</STRUCTURE>");
    b.path = b.write(log + lines({"<DATA>", "<REC3>10:15:02 5 6</REC3>"}));
    ASSERT_EQ(b.reader.open_logfile(b.path), load_result::loaded);
    EXPECT_EQ(b.search(at(10, 15, 3), QStringLiteral("Angular Speed")), polar_result::drawn);
    ASSERT_EQ(b.drawn.size(), 1u);
    EXPECT_EQ(b.drawn[0].scales, std::vector<std::string>({"1", "1"}));
    EXPECT_EQ(b.drawn[0].colour, 0u);
    EXPECT_TRUE(b.traces.contains("No SCALE params for REC3 record"));
    EXPECT_TRUE(b.traces.contains("No COLOR params for REC3 record"));
}

// A diagram name with no matching definition gives no_records, not a failure. Once the file is
// removed, the search gives failed and fills `why` with a text starting "the log cannot be
// opened". An empty callback is accepted.
TEST(PolarSearch, UnknownDiagramOrMissingLogDrawsNothing)
{
    polar_bench b;
    b.load_records({"<REC2>10:15:02 1 2 3 4</REC2>"});
    EXPECT_EQ(b.search(at(10, 15, 3), QStringLiteral("Angular Speed")), polar_result::no_records);
    QFile::remove(b.path);
    QString why;
    EXPECT_EQ(load_polar_record(b.log, b.path, at(10, 15, 3), QStringLiteral("Angular Signal"), {}, &why),
              polar_result::failed);
    EXPECT_TRUE(why.startsWith("the log cannot be opened")) << why.toStdString();
    // A NaN moment is also answered with failed.
    EXPECT_EQ(load_polar_record(b.log, b.path, std::nan(""), QStringLiteral("Angular Signal"), {}),
              polar_result::failed);
}

// The file name carries no date, so the load asks first. The moment is then a fraction of a day
// alone: (23·3600 + 59·60 + 59) / 86400 = 86399/86400, which is 23:59:59, one second after the
// only record.
TEST(PolarSearch, AnUndatedLogSearchesByTimeOfDay)
{
    polar_bench b;
    // The answer is queued before open_logfile because the question is asked while opening.
    // Without an ok the load would be declined and nothing searched.
    b.host.answers.push_back(msg_result::ok);
    b.path = b.write(structure() + lines({"<DATA>", "<REC2>23:59:58 1 2 3 4</REC2>"}), "undated.xlg");
    ASSERT_EQ(b.reader.open_logfile(b.path), load_result::loaded);
    EXPECT_EQ(b.search((23 * 3600 + 59 * 60 + 59) / 86400.0), polar_result::drawn);
    EXPECT_EQ(b.drawn_time(), "23:59:58");
}

}  // namespace
