#pragma once
// Small Varnox logs and a recording host for the reader tests.
#include "instruments/strip_chart_model.h"
#include "platform/date_time.h"
#include "platform/debug_trace.h"
#include "platform/number_text.h"
#include "varnox/reader_host.h"
#include "varnox/tagged_reader.h"
#include "varnox/varnox_log.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace varnox_test {

using namespace lumetrix;

// Lines joined and ended with CR LF (or another line end).
inline QByteArray lines(std::initializer_list<const char*> text, const char* end = "\r\n")
{
    QByteArray out;
    for (const char* line : text) {
        out += line;
        out += end;
    }
    return out;
}

// Structure of a small one-layout log: T0 TIME, T1 Speed, T2 Temp; LINEAR
// record REC1 and POLAR record REC2 sampling T3 "Angular Signal".
inline QByteArray structure()
{
    return lines({
        "<STRUCTURE>",
        "<T0>",
        "<NAME>TIME</NAME>",
        "</T0>",
        "<T1>",
        "<NAME>Speed</NAME>",
        "<UNIT>rpm</UNIT>",
        "<SCALE>1</SCALE>",
        "<COLOR>255</COLOR>",
        "</T1>",
        "<T2>",
        "<NAME>Temp</NAME>",
        "<UNIT>C</UNIT>",
        "<SCALE>0.5</SCALE>",
        "</T2>",
        "<T3>",
        "<NAME>Angular Signal</NAME>",
        "<UNIT>mV</UNIT>",
        "<SCALE>2</SCALE>",
        "<COLOR>&HFF00</COLOR>",
        "</T3>",
        "<REC1>",
        "<LINEAR>T0 T1 T2</LINEAR>",
        "</REC1>",
        "<REC2>",
        "<POLAR>T0 T3 T3 T3 T3</POLAR>",
        "</REC2>",
        "</STRUCTURE>",
    });
}

struct recording_host : varnox_reader_host {
    QStringList progress, comments, diagrams, messages, prepared;
    std::vector<msg_buttons> message_buttons;
    std::deque<msg_result> answers;
    int channel_count = 0;
    bool load_enabled = true, cancel_visible = false, busy = false;
    int cancel_shown = 0;

    void set_progress_text(const QString& text) override { progress.append(text); }
    void set_load_enabled(bool enabled) override { load_enabled = enabled; }
    void set_cancel_visible(bool visible) override
    {
        cancel_visible = visible;
        cancel_shown += visible ? 1 : 0;
    }
    void set_busy_pointer(bool b) override { busy = b; }
    void add_comment(const QString& text) override { comments.append(text); }
    void add_diagram_menu(const QString& name) override { diagrams.append(name); }
    void channel_added(int count) override { channel_count = count; }
    void prepare_load(const QString& path) override { prepared.append(path); }
    msg_result message(const QString& text, msg_buttons buttons, const QString& title) override
    {
        messages.append(title + QStringLiteral("|") + text);
        message_buttons.push_back(buttons);
        if (answers.empty())
            return msg_result::ok;
        const msg_result r = answers.front();
        answers.pop_front();
        return r;
    }
};

// A reader over its own log state, chart and host, reading files written
// into a temporary folder. Dates are read day first unless a test says else.
struct reader_bench {
    varnox_log log;
    strip_chart_model chart;
    recording_host host;
    tagged_reader reader{log, chart, host};
    QTemporaryDir dir;
    trace_capture traces;

    reader_bench() { set_date_order_override(date_order::day_first); }
    ~reader_bench() { set_date_order_override(std::nullopt); }

    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("20240301Va_test.xlg"))
    {
        QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return path;
    }
    load_result load(const QByteArray& bytes, const QString& name = QStringLiteral("20240301Va_test.xlg"))
    {
        return reader.open_logfile(write(bytes, name));
    }
    // The same load in steps of the given budget; between steps runs
    // between(step number), where a window would handle its events. The
    // number of steps taken is left in steps.
    template <typename Between>
    load_result load_in_steps(const QByteArray& bytes, const step_budget& budget, Between between,
                              const QString& name = QStringLiteral("20240301Va_test.xlg"))
    {
        steps = 0;
        const load_result begun = reader.begin_load(write(bytes, name));
        if (begun != load_result::loaded)
            return begun;
        while (reader.step(budget) == load_status::reading)
            between(++steps);
        return reader.result();
    }
    load_result load_in_steps(const QByteArray& bytes, const step_budget& budget)
    {
        return load_in_steps(bytes, budget, [](int) {});
    }
    int steps = 0;
    const tag_definition* tag(const char* id) { return log.parser.tag_defs.item(QString::fromLatin1(id)); }
    QString entry(const char* id, const char* key)
    {
        const tag_definition* t = tag(id);
        const QString* v = t ? t->item(QString::fromLatin1(key)) : nullptr;
        return v ? *v : QStringLiteral("<none>");
    }
    std::vector<double> row(int r)
    {
        std::vector<double> out;
        for (int c = 0; c < chart.ChannelCount(); ++c)
            out.push_back(chart.ChannelValueSet(c, r) ? chart.ChannelValue(c, r) : -999999);
        return out;
    }
};

// 1 March 2024, the date of the fixtures' file names.
inline double march_1()
{
    return to_serial(QDate(2024, 3, 1));
}
inline double at(int h, int m, int s, int ms = 0)
{
    return march_1() + (h * 3600 + m * 60 + s + ms / 1000.0) / 86400.0;
}

}  // namespace varnox_test
