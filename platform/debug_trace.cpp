/*
 * Sends each trace line to the installed sink, if any, and to the lumetrix.trace logging category.
 * trace_capture installs a sink that collects lines and clears the sink when it is destroyed. Only
 * one sink is held, so a newer capture replaces an older one.
 */
#include "platform/debug_trace.h"

#include <QLoggingCategory>

// Off unless asked for (QT_LOGGING_RULES="lumetrix.trace.debug=true"), like debugger output.
Q_LOGGING_CATEGORY(lumetrix_trace, "lumetrix.trace", QtInfoMsg)

namespace lumetrix {

namespace {
trace_sink current_sink;
}

void debug_trace(const QString& line)
{
    if (current_sink)
        current_sink(line);
    qCDebug(lumetrix_trace).noquote() << line;
}

void set_trace_sink(trace_sink sink)
{
    current_sink = std::move(sink);
}

trace_capture::trace_capture()
{
    set_trace_sink([this](const QString& line) { lines_.append(line); });
}

trace_capture::~trace_capture()
{
    set_trace_sink({});
}

bool trace_capture::contains(const QString& fragment) const
{
    for (const QString& line : lines_)
        if (line.contains(fragment))
            return true;
    return false;
}

QString cursor_trace(int row, double x)
{
    return QStringLiteral("cursor: ") + QString::number(row) + QLatin1Char(' ') + QString::number(x, 'g', 15);
}

}  // namespace lumetrix
