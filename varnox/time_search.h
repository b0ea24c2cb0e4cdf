#pragma once
// The viewer's "Select time" frame: the hour, minute and second bars with
// their labels, the moment "Search" shows, and the chart cursor's moment
// copied back into the frame.
//
// VScroll_*_Change: c = hour_bar_change(value) (minute_bar_change for the
// minute and second bars); set the bar to c.value when it differs, the label
// to c.label. Command_go_Click: search_moment(log_date, the three labels).
// Cursor: seltime_from_text(cursor_time_text(dat)) sets labels and bars;
// cursor_trace(i, x) is the trace line.
#include <QString>
#include <array>
#include <optional>

namespace lumetrix {

struct time_bar_change {
    int value = 0;  // the bar's value after the change
    QString label;  // two digits
};
// The hour bar runs 0..24, its top wrapping to 0; the minute and second
// bars 0..60 likewise.
time_bar_change hour_bar_change(int value);
time_bar_change minute_bar_change(int value);

// log_date plus the labels' time of day; nullopt when they make no time.
std::optional<double> search_moment(double log_date, const QString& hour, const QString& minute, const QString& second);

// "hh:mm:ss": the labels (characters 1-2, 4-5, 7-8) and the bars' values
// (the labels' leading numbers).
struct seltime {
    std::array<QString, 3> labels;
    std::array<int, 3> values{};
};
seltime seltime_from_text(const QString& time_text);

// The moment's time of day "hh:mm:ss", rounded to the nearest second as the
// system's time format does (13:39:38.6 reads 13:39:39; halves to even).
QString cursor_time_text(double moment);

}  // namespace lumetrix
