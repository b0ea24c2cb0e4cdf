#pragma once
// The reader of Varnox tagged logs (.xlg): one pass over the file, line by
// line, on bytes. It fills the loaded log's header, collections and hour
// index, creates the chart channels and feeds every LINEAR record to the
// chart, and tells the viewer its progress, comments and polar diagrams.
#include "varnox/chart_feed.h"
#include "varnox/event_pacer.h"
#include "varnox/log_record.h"
#include "varnox/varnox_log.h"
#include "platform/line_reader.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumetrix {

class strip_chart_model;
class varnox_reader_host;

enum class load_result {
    loaded,         // read to the end of the file
    cancelled,      // stopped by Cancel (or the program ending); rows so far stay
    ended_early,    // a failure at the top level or inside HEADER ended the reading
    declined,       // the user cancelled the question on a name without a date
    bad_file_date,  // the name begins with a number that is not a valid date
    open_failed,    // the file could not be opened
};

// Results of find_open_tag / find_close_tag.
enum tag_code : int { tag_found = 0, tag_none = -1, tag_unclosed = -2, tag_empty = -3, tag_no_line = -4 };

// The first "<" of the line (not followed by "/") and the first ">" after it:
// pos is its 0-based offset, length the name's length, name the text between.
int find_open_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name);
// The first "</" of the line and the first ">" after it: length is the name's
// length plus one (the close tag spans length + 2 bytes from pos).
int find_close_tag(std::string_view line, std::size_t& pos, std::size_t& length, std::string_view& name);

class tagged_reader {
public:
    tagged_reader(varnox_log& log, strip_chart_model& chart, varnox_reader_host& viewer);

    // Loads the log at path into the chart and the viewer. Nothing of the
    // viewer or the loaded log changes when the load is refused (declined,
    // bad date, file not openable).
    load_result open_logfile(const QString& path);

    void reset_parser();
    // Applies one complete element; name as in its close tag, content trimmed,
    // pos the 1-based file position of the line that holds its open tag.
    // Returns -1 for a dropped data record, 0 otherwise.
    int process_element(std::string_view name, std::string_view content, std::int64_t pos);

    chart_feed& feed() { return feed_; }
    event_pacer& pacer() { return pacer_; }
    bool loading() const { return loading_; }

    static constexpr int max_depth = 256;
    static constexpr std::size_t max_content = 10000;

private:
    enum parse_result : int { parse_closed = 0, parse_failed = -1, parse_none = 1 };
    int parse_element(std::string_view& line, std::string_view expected, std::int64_t open_line_pos, int depth);
    int failure_exit(std::string_view& line);
    bool read_next_line(std::string_view& line, std::int64_t& bytes);
    bool header_open() const;

    // What a data record's definition says, worked out once per record name.
    struct record_layout {
        bool has_kind = false;
        bool linear = false;
        bool has_fields = false;
        int field_count = 0;
        struct field {
            bool tag_found = false;
            bool is_time = false;
            bool has_scale = false;
            double scale_value = 1;
            int channel = -1;
        };
        std::vector<field> fields;
        enum { first_time, first_other, first_unknown } first = first_unknown;
        // The second field's tag has a NAME and a COLOR that reads as a number.
        bool name_ok = false;
        bool colour_ok = false;
    };
    const record_layout& layout_of(std::string_view name);
    void definitions_changed()
    {
        layouts_.clear();
        recent_layouts_ = {};
    }
    int process_data_record(std::string_view name, std::string_view content, std::int64_t pos);
    void process_key(const QString& key, const QString& parent, std::string_view name, std::string_view content);
    // Skip-on-failure: the step is abandoned, the element goes on; the most
    // recent failure still pending at its end is traced.
    void fail(const char* why) { failure_ = why; }

    varnox_log& log_;
    strip_chart_model& chart_;
    varnox_reader_host& viewer_;
    event_pacer pacer_;
    chart_feed feed_;
    line_reader file_;
    std::int64_t line_pos_ = 0;  // 1-based position of the line being examined
    std::int64_t last_progress_ = -1;
    bool loading_ = false;
    bool header_stop_ = false;
    const char* failure_ = nullptr;
    std::vector<std::string_view> words_;
    std::vector<linear_value> values_;
    std::unordered_map<std::string, record_layout> layouts_;
    // Logs take turns among a few record names: those are found without hashing.
    struct recent_layout {
        std::string name;
        const record_layout* layout = nullptr;
    };
    std::array<recent_layout, 4> recent_layouts_{};
    unsigned next_recent_ = 0;
};

}  // namespace lumetrix
