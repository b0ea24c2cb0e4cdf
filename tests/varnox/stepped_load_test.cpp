// A load read in many small steps ends exactly as the same load read in one
// go: rows, x values, channels, traces, progress texts, messages, comments,
// menus, header and hour index.
#include "tests/logs/varnox_log_generator.h"
#include "varnox_fixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace varnox_test;

namespace {

// Everything a load leaves behind that a user or the second pass can see.
struct load_outcome {
    load_result result = load_result::loaded;
    std::vector<double> xs;
    std::vector<std::vector<double>> values;  // per channel, -999999 where unset
    QStringList titles, traces, progress, messages, comments, diagrams, prepared;
    std::array<std::int64_t, 24> hours{};
    QStringList header, tag_stack, comment_list, channel_list, diagram_list;
    double log_date = 0;
    bool operator==(const load_outcome&) const = default;
};

template <typename Load>
load_outcome outcome_of(const QByteArray& bytes, Load load)
{
    reader_bench b;
    load_outcome o;
    o.result = load(b, bytes);
    for (int r = 0; r < b.chart.RowCount(); ++r)
        o.xs.push_back(b.chart.RowX(r));
    for (int c = 0; c < b.chart.ChannelCount(); ++c) {
        o.titles << b.chart.ChannelTitle(c);
        auto& column = o.values.emplace_back();
        for (int r = 0; r < b.chart.RowCount(); ++r)
            column.push_back(b.chart.ChannelValueSet(c, r) ? b.chart.ChannelValue(c, r) : -999999);
    }
    o.traces = b.traces.lines();
    o.progress = b.host.progress;
    o.messages = b.host.messages;
    o.comments = b.host.comments;
    o.diagrams = b.host.diagrams;
    for (const QString& path : b.host.prepared)
        o.prepared << QFileInfo(path).fileName();  // each bench has its own folder
    o.hours = b.log.hour_index;
    const log_header& h = b.log.header;
    o.header << QString::number(h.numzyl) << QString::number(h.enginetype) << h.fwvers << h.version << h.logdate
             << QString::number(h.xaxisspan) << h.firingorder[0] << QString::number(h.firingangle[1]);
    for (const std::string& open : b.log.parser.tag_stack)
        o.tag_stack << QString::fromStdString(open);
    o.comment_list = b.log.parser.comment_list;
    o.channel_list = b.log.parser.channel_list;
    o.diagram_list = b.log.parser.diagram_list;
    o.log_date = b.log.log_date;
    return o;
}

// A generated log spoilt in the ways real damage looks: a wrong close tag,
// an unclosed element, a run of deep nesting, a long text, a record cut off.
QByteArray spoilt(QByteArray log)
{
    const qsizetype at_third = log.indexOf("<REC1>", log.size() / 3);
    log.insert(at_third, "<REC1>10:20:00 1 2</REC9>\r\n<NOTE>\r\n" + QByteArray(3000, 'n') + "\r\n</NOTE>\r\n");
    QByteArray deep;
    for (int i = 0; i < 300; ++i)
        deep += "<D>";
    const qsizetype at_half = log.indexOf("<REC1>", log.size() / 2);
    log.insert(at_half, deep + "\r\n" + QByteArray(12000, 'z') + "\r\n<REC1>10:3");
    return log + "<REC1>11:00:00 5";
}

TEST(SteppedLoad, TinyStepsEndExactlyAsOneGo)
{
    log_options day;
    day.first_second = 10 * 3600 - 120;  // over an hour's change
    day.seconds = 900;
    log_options lf = day;
    lf.line_end = "\n";
    lf.linear_per_second = 3;
    const QByteArray generated = QByteArray::fromStdString(generate_log(day));
    const struct {
        const char* name;
        QByteArray log;
    } logs[] = {
        {"generated", generated},
        {"LF ends, repeated times", QByteArray::fromStdString(generate_log(lf))},
        {"spoilt", spoilt(generated)},
        {"header failure",
         structure()
             + lines({"<HEADER>", "<NUMZYL>6</NUMZYLL>", "</HEADER>", "<DATA>", "<REC1>10:00:00 750 31</REC1>"})},
        {"stray close tag", structure()
                                + lines({"<DATA>", "<REC1>10:00:00 750 31</REC1>", "</DATA>", "</X>", "<DATA>",
                                         "<REC1>10:00:01 750 31</REC1>"})},
    };
    const step_budget budgets[] = {{1}, {0, 1}, {3}, {0, 700}};
    for (const auto& l : logs) {
        const load_outcome whole =
            outcome_of(l.log, [](reader_bench& b, const QByteArray& bytes) { return b.load(bytes); });
        for (const step_budget& budget : budgets) {
            const load_outcome stepped = outcome_of(
                l.log, [&](reader_bench& b, const QByteArray& bytes) { return b.load_in_steps(bytes, budget); });
            EXPECT_TRUE(stepped == whole) << l.name << " lines " << budget.lines << " bytes " << budget.bytes;
            // Named again, so a difference says where it is.
            EXPECT_EQ(stepped.xs, whole.xs) << l.name;
            EXPECT_EQ(stepped.values, whole.values) << l.name;
            EXPECT_EQ(stepped.traces, whole.traces) << l.name;
            EXPECT_EQ(stepped.progress, whole.progress) << l.name;
            EXPECT_EQ(stepped.hours, whole.hours) << l.name;
            EXPECT_EQ(stepped.tag_stack, whole.tag_stack) << l.name;
        }
    }
}

}  // namespace
