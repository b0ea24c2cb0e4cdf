#pragma once
// What the elements of a Varnox tagged log mean once the reader has them
// whole: tag and record definitions, header and chart keys, data records
// (chart rows and the hour index). Failures are skipped step by step: the
// element goes on and its last failure is traced.
#include "varnox/chart_feed.h"
#include "varnox/log_header.h"
#include "varnox/varnox_log.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace lumetrix {

class strip_chart_model;
class varnox_reader_host;

// How a header or chart key reads its content.
enum class key_kind {
    number16,  // a whole 16-bit number; otherwise the step fails and the field keeps its value
    number,    // the leading number, never failing
    ticks,     // a 16-bit number for the header, a 32-bit one for the chart (each may fail alone)
    colour,    // a 32-bit number (&HBBGGRR)
    text,      // the content as it is
};

// A key's value as its chart setter receives it.
struct key_value {
    double number = 0;       // number
    std::int32_t whole = 0;  // ticks, colour
    const QString& text;     // text
};

using header_field =
    std::variant<std::int16_t log_header::*, std::int32_t log_header::*, double log_header::*, QString log_header::*>;

// One header or chart key: where its content goes and, for a chart key, what
// the chart does with it (a chart key is also traced as "key content").
struct key_rule {
    std::string_view key;  // upper case
    header_field field;
    key_kind kind;
    void (*chart)(strip_chart_model& chart, const key_value& value) = nullptr;
};

// Every header and chart key of the format but the special ones (FIRINGORDER,
// FIRINGANGLE and LOGDATE), in the order of log_header.
std::span<const key_rule> key_rules();

class element_semantics {
public:
    element_semantics(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host, chart_feed& feed);

    // Applies one complete element; name as in its close tag, content trimmed,
    // pos the 1-based file position of the line that holds its open tag.
    // Returns -1 for a dropped data record, 0 otherwise.
    int process_element(std::string_view name, std::string_view content, std::int64_t pos);

    // The definitions changed or were cleared: what was worked out of them goes.
    void definitions_changed()
    {
        layouts_.clear();
        recent_layouts_ = {};
    }
    // A new load: the definitions and the counts start afresh.
    void reset()
    {
        definitions_changed();
        refused_ = 0;
        all_fields_ = 0;
        data_records_ = 0;
    }
    // The number of the line being read, for the traces of refusals.
    void set_line(std::int64_t line) { line_ = line; }
    // Definitions and data records refused as too large since the last reset.
    int refused() const { return refused_; }
    // Data records met at a data level (inside a container other than STRUCTURE).
    std::int64_t data_records() const { return data_records_; }

private:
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
    int process_data_record(std::string_view name, std::string_view content, std::int64_t pos);
    void process_key(const QString& key, const QString& parent, std::string_view content);
    void apply_key_rule(const key_rule& rule, const QString& key, std::string_view content);
    void define_tag_entry(const QString& key, const QString& tag, const QString& content);
    // Every record definition: within the limits (its words then in words_),
    // its kind and field list, then the fields stored.
    bool record_definition_fits(const QString& record, std::string_view content);
    QStringList add_record_kind(const QString& kind, const QString& record);
    void add_record_fields(const QString& record, const QStringList& fields);
    void define_polar_record(const QString& record, std::string_view content);
    void define_linear_record(const QString& record, std::string_view content);
    void firing_order(std::string_view content);
    void firing_angle(std::string_view content);
    void log_date(const QString& content);
    // Skip-on-failure: the step is abandoned, the element goes on; the most
    // recent failure still pending at its end is traced.
    void fail(const char* why) { failure_ = why; }
    // Too large for the limits of the log: traced with the line, counted.
    void refuse(const QString& what, const QString& why);

    varnox_log& log_;
    strip_chart_model& chart_;
    varnox_reader_host& host_;
    chart_feed& feed_;
    const char* failure_ = nullptr;
    std::int64_t line_ = 0;
    int refused_ = 0;
    std::size_t all_fields_ = 0;
    std::int64_t data_records_ = 0;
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
