#pragma once
// The second pass: opens the loaded log again, jumps with the hour index to
// the hour of a chosen moment and hands the record of one polar diagram
// nearest to that moment (within 4 seconds) to the polar picture.
#include "varnox/log_record.h"
#include "varnox/varnox_log.h"

#include <QString>
#include <functional>

namespace lumetrix {

enum class polar_result {
    drawn = 0,           // the nearest record was handed on
    no_records = -1,     // no record in that hour, no record of the diagram, or an empty range
    none_within = -2,    // no record of the diagram within 4 seconds (or a broken close tag)
    broken_record = -4,  // nothing after a diagram record's open tag
    not_found = 1,       // the range ended without a record of the diagram near enough
    failed = 2,          // the log could not be read or a record time is not a time
};

using polar_drawer = std::function<void(const log_record&)>;

// True when the moment falls on the day, month and year of log_date.
bool same_day(double sel_time, double log_date);

// sel_time: the chosen date-time; diagram_name: the NAME of the diagram's
// sample tag (a polar-diagram menu caption). failure receives why on `failed`.
polar_result load_polar_record(const varnox_log& log, const QString& path, double sel_time, const QString& diagram_name,
                               const polar_drawer& draw_polar_picture, QString* failure = nullptr);

}  // namespace lumetrix
