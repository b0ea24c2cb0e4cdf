/*
 * Finds, for a chosen moment, the record of one polar diagram nearest to it and hands it to a
 * drawer. load_polar_record turns the moment into rounded milliseconds and an hour of day. It
 * takes the byte range from the log's hour index and collects the record definitions whose sample
 * tag is the diagram's. It then scans the range line by line, keeping the nearest single-line
 * record within the window. draw_best rebuilds that kept record as a log_record, with time,
 * values, scales, kind, name and colour taken from the parsed definitions, before calling the
 * drawer.
 */
#include "varnox/polar_search.h"

#include "platform/ansi_text.h"
#include "platform/debug_trace.h"
#include "platform/date_time.h"
#include "platform/line_reader.h"
#include "platform/number_text.h"
#include "varnox/tag_scanner.h"
#include "varnox/value_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace lumetrix {

namespace {

constexpr double ms_per_day = 86400000.0;
constexpr std::int64_t window_ms = 4000;  // exactly 4 s lies outside

const QString k_name = QStringLiteral("NAME");
const QString k_scale = QStringLiteral("SCALE");
const QString k_color = QStringLiteral("COLOR");
const QString k_time = QStringLiteral("TIME");

// The tag definition's NAME in upper case; found tells an undefined tag apart from an empty
// result.
QString tag_name_upper(const varnox_log& log, const QString& tag, bool& found)
{
    const tag_definition* t = log.parser.tag_defs.item(tag);
    found = t != nullptr;
    return t ? t->item(k_name)->toUpper() : QString();
}

// The nearest record so far, kept as owned strings because name and words are views into the line
// just read.
struct best_record {
    bool held = false;
    std::int64_t offset_ms = 0;  // record time minus the chosen moment
    int seconds = 0;             // time of day
    std::string record_name;     // as written
    std::vector<std::string> words;
};

void draw_best(const varnox_log& log, const best_record& best, const polar_drawer& draw)
{
    const auto& P = log.parser;
    const QString record_name = from_ansi(best.record_name);
    const QStringList* fields = P.record_fields.item(record_name);
    log_record rec;
    // Example: seconds 45296 gives 12:34:56 (45296 / 3600 = 12, 45296 / 60 % 60 = 34, 45296 % 60 =
    // 56).
    rec.time = QStringLiteral("%1:%2:%3")
                   .arg(best.seconds / 3600, 2, 10, QLatin1Char('0'))
                   .arg(best.seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                   .arg(best.seconds % 60, 2, 10, QLatin1Char('0'))
                   .toStdString();
    // Word k belongs to field k + 1 of the definition, index 0 being the record name; without a
    // definition or such a field the word is still kept, with scale 1.
    for (std::size_t k = 0; k < best.words.size(); ++k) {
        const tag_definition* t =
            fields && qsizetype(k + 1) < fields->size() ? P.tag_defs.item(fields->at(qsizetype(k + 1))) : nullptr;
        // The time is already in rec.time, from seconds; skipping the TIME word before both pushes
        // keeps values and scales paired one to one.
        if (t && t->item(k_name)->toUpper() == k_time)
            continue;
        rec.values.push_back(best.words[k]);
        if (const QString* scale = t ? t->item(k_scale) : nullptr) {
            rec.scales.push_back(scale->toLatin1().toStdString());
        } else {
            rec.scales.emplace_back("1");
            debug_trace(QStringLiteral("No SCALE params for ") + record_name + QStringLiteral(" record"));
        }
    }
    if (const QString* kind = P.record_kinds.item(record_name))
        rec.kind = *kind;
    // The sample tag is field 2, the one the search matched the diagram by; its NAME and COLOR
    // name and colour the curve.
    const tag_definition* sample = fields && fields->size() >= 3 ? P.tag_defs.item(fields->at(2)) : nullptr;
    bool colour_ok = false;
    if (sample) {
        rec.name = *sample->item(k_name);
        if (const QString* colour = sample->item(k_color)) {
            // A COLOR that is not a 32-bit number leaves rec.colour as it is and is traced like a
            // missing one.
            if (const auto c = text_int32(*colour)) {
                rec.colour = static_cast<std::uint32_t>(*c);
                colour_ok = true;
            }
        }
    }
    if (!sample || !colour_ok)
        debug_trace(QStringLiteral("No COLOR params for ") + record_name + QStringLiteral(" record"));
    if (draw)
        draw(rec);
}

}  // namespace

// Refusals come in a fixed order: a bad moment or an unopenable file fails, an hour without index
// entry or a diagram without record definitions gives no_records, and only then is the file
// positioned and read.
polar_result load_polar_record(const varnox_log& log, const QString& path, double sel_time, const QString& diagram_name,
                               const polar_drawer& draw_polar_picture, QString* failure)
{
    auto failed = [&](const QString& why) {
        if (failure)
            *failure = why;
        return polar_result::failed;
    };
    // Serial days beyond 3 million are refused before the millisecond product, which then stays
    // well inside 64 bits.
    if (!std::isfinite(sel_time) || std::fabs(sel_time) > 3.0e6)
        return failed(QStringLiteral("the chosen moment is not a date"));
    const std::int64_t sel_ms = round_half_even(sel_time * ms_per_day);
    const std::int64_t day_ms = static_cast<std::int64_t>(ms_per_day);
    // Kept within 0..23 also for negative serials: 45000.5 gives 3888043200000 ms, 43200000 into
    // its day, hour 12; -0.25 gives -21600000, which the added day turns into 64800000, hour 18.
    const int h = static_cast<int>(((sel_ms % day_ms) + day_ms) % day_ms / 3600000);

    line_reader file;
    if (!file.open(path))
        return failed(QStringLiteral("the log cannot be opened: ") + file.error());

    // The index holds one more than the byte offset of the hour's first record (the seek below
    // subtracts one), so 0 means the hour has none.
    const std::int64_t start = log.hour_index[h];
    if (start == 0)
        return polar_result::no_records;
    // The next hour is always looked at; the ones after it only up to 22.
    std::int64_t end = file.size();
    // Example: for h = 10 the hours 11 to 22 are tried; for h = 22 only 23, for h = 23 none, and
    // the range then runs to the end of the file.
    for (int next = h + 1; next <= std::max(h + 1, 22) && next < 24; ++next)
        if (log.hour_index[next] != 0) {
            end = log.hour_index[next];
            break;
        }

    // The records that feed this diagram: their second field is its sample tag.
    const auto& P = log.parser;
    const QString wanted = diagram_name.toUpper();
    QStringList record_names;
    // A definition whose NAME matches the diagram gives its TAG; each record definition whose
    // field 2, upper-cased, equals that TAG as stored feeds the diagram, and its name at field 0
    // is collected.
    for (const tag_definition& t : P.tag_defs) {
        if (t.item(k_name)->toUpper() != wanted)
            continue;
        const QString* tag = t.item(QStringLiteral("TAG"));
        for (const QStringList& fields : P.record_fields)
            if (fields.size() >= 3 && tag && fields.at(2).toUpper() == *tag)
                record_names.append(fields.at(0));
    }
    if (record_names.isEmpty())
        return polar_result::no_records;

    // Back to the byte where the hour's first record line begins.
    if (!file.seek(start - 1))
        return failed(QStringLiteral("the log cannot be positioned"));

    best_record best;
    std::string previous_time;
    std::vector<std::string_view> words;
    // Used wherever the scan stops on a malformed close tag, so a record already kept is drawn
    // instead of the code being returned.
    auto end_of_search = [&](polar_result code) {
        // A best record already in hand is still the nearest one known.
        if (best.held) {
            draw_best(log, best, draw_polar_picture);
            return polar_result::drawn;
        }
        return code;
    };

    std::string_view raw;
    // The range runs up to and including the line of the next hour's first record.
    while (!file.at_end() && file.position() + 1 <= end) {
        if (!file.read_line(raw))
            break;
        const std::string_view line = trim_blanks(raw);
        std::size_t p = 0, len = 0;
        std::string_view name;
        // Only lines whose first open tag is a record of the diagram count; every other line is
        // passed over.
        if (find_open_tag(line, p, len, name) != tag_found || !record_names.contains(upper_name(name)))
            continue;
        // The text after "<name>": len is the name's length, the 2 covers "<" and ">".
        const std::string_view rest = line.substr(p + len + 2);
        std::size_t p2 = 0, len2 = 0;
        std::string_view name2;
        const int r2 = find_close_tag(rest, p2, len2, name2);
        if (r2 == tag_none)
            continue;  // a record over several lines is not drawn
        if (r2 == tag_unclosed)
            return end_of_search(polar_result::none_within);
        if (r2 == tag_no_line)
            return end_of_search(polar_result::broken_record);
        // The close tag must carry the same name, byte for byte, as the open tag.
        if (name2 != name)
            return end_of_search(polar_result::none_within);

        const std::string_view values = trim_blanks(rest.substr(0, p2));
        // Refused by the first pass as too wide: passed over here too.
        if (more_words_than(values, log_limits::record_fields))
            continue;
        split_blanks(values, words);
        const QStringList* fields = P.record_fields.item(upper_name(name));
        // A record whose words end before a TIME field keeps the time of the record read before it
        // (empty for the first).
        std::string time_text = previous_time;
        // Every word up to the TIME field needs a defined field; words after it are not looked at
        // here.
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (!fields || qsizetype(k + 1) >= fields->size())
                return failed(QStringLiteral("a record has more words than fields before its TIME field"));
            bool found = false;
            const QString tag_name = tag_name_upper(log, fields->at(qsizetype(k + 1)), found);
            if (!found)
                return failed(QStringLiteral("a record field's tag is not defined"));
            if (tag_name == k_time) {
                time_text.assign(words[k]);
                break;
            }
        }
        const auto seconds = text_time_of_day(time_text);
        if (!seconds)
            return failed(QStringLiteral("a record time is not a time: ") + from_ansi(time_text));
        previous_time = time_text;

        // The record's moment on the log's day, in the same rounded milliseconds as sel_ms, so the
        // offset is exact.
        const double t = log.log_date + *seconds / 86400.0;
        const std::int64_t offset = round_half_even(t * ms_per_day) - sel_ms;
        const std::int64_t d = std::llabs(offset);
        const std::int64_t b = best.held ? std::llabs(best.offset_ms) : INT64_MAX;
        // Best is only taken within the window, so b below 4000 means one is held; from then on
        // each record either comes nearer and replaces it or ends the search. For 10:00:00,
        // 09:59:57 (3000) is taken, 09:59:59 (1000) replaces it, 10:00:01 (1000, not nearer) draws
        // 09:59:59: a tie keeps the earlier.
        if (d < window_ms || b < window_ms) {
            if (!best.held || b > d) {
                best.held = true;
                best.offset_ms = offset;
                best.seconds = *seconds;
                best.record_name.assign(name);
                best.words.assign(words.begin(), words.end());
            } else {
                draw_best(log, best, draw_polar_picture);
                return polar_result::drawn;
            }
        } else if (offset >= 0) {
            return polar_result::none_within;
        }
    }
    // The range ran out with a best in hand: it is drawn and the result is drawn, not not_found.
    if (best.held)
        return end_of_search(polar_result::not_found);
    // No kept record: a start at the file's end or equal to the next hour's start is an empty
    // range.
    if (start == file.size() || start == end)
        return polar_result::no_records;
    return polar_result::not_found;
}

// Compares calendar dates only; either serial failing to convert gives false.
bool same_day(double sel_time, double log_date)
{
    const QDateTime moment = from_serial(sel_time), day = from_serial(log_date);
    return moment.isValid() && day.isValid() && moment.date() == day.date();
}

}  // namespace lumetrix
