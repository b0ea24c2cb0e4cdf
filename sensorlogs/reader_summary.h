#pragma once
// What one reading of a column log did: the viewers show it and keep it, the
// tests and the benchmark read it.
#include <QString>
#include <cstdint>

namespace lumetrix {

struct reader_summary {
    QString error;            // open or read failure; empty when none
    bool read_error = false;  // the file failed in the middle
    bool stopped = false;     // stop_loading, cancel() or the program ending
    bool big_file = false;
    std::int64_t lines = 0;
    std::int64_t event_lines = 0;       // event lines that are text
    std::int64_t events_not_shown = 0;  // of them, beyond the event box's bound
    std::int64_t record_lines = 0;
    std::int64_t records_read = 0;     // record lines read as records (stamp, code and payload whole)
    std::int64_t malformed_lines = 0;  // not_text_lines included
    std::int64_t not_text_lines = 0;   // control characters other than tab: never shown
    std::int64_t late_lines = 0;       // record lines not later than the last drawn row
    std::int64_t cut_lines = 0;
    std::int64_t rows_added = 0;
    std::int64_t rows_refused = 0;  // the chart's row limit was reached
    std::int64_t parameter_records = 0;
    std::int64_t event_loop_turns = 0;  // steps that ended with lines left to read
};

}  // namespace lumetrix
