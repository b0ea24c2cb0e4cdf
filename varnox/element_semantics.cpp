/*
 * Interprets each parsed element of a Varnox log by its name and by its parent on the parser's tag
 * stack. Elements whose names begin with REC and that do not sit at the top level or directly
 * under STRUCTURE are data records. A cached layout says whether a record is LINEAR, in which case
 * its words are paired with fields and sent to the chart feed, and whether its first word is a
 * time that fills the hour index with the stream position. Other elements are header keys, applied
 * through a rule table that stores the value in log_header and may set the chart, or special keys
 * that build tag definitions, record definitions, firing lists and the log date. A failure_
 * message is traced once after each element.
 */
#include "varnox/element_semantics.h"

#include "app/log_names.h"
#include "instruments/strip_chart_model.h"
#include "platform/ansi_text.h"
#include "platform/debug_trace.h"
#include "platform/number_text.h"
#include "varnox/reader_host.h"
#include "varnox/value_text.h"

#include <QHash>
#include <bit>
#include <cstring>
#include <optional>

namespace lumetrix {

namespace {

// The leading digits of the eight bytes at p (0 to 8 of them) and their
// whole number, without a loop: a record's values are short numbers of
// random length, whose end a byte loop's branch keeps mispredicting.
unsigned leading_digits8(const char* p, std::uint64_t& value)
{
    // The eight bytes are read through memcpy, so p needs eight readable bytes but no alignment;
    // process_data_record checks the length before calling.
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        x = __builtin_bswap64(x);  // p[0] in the low byte
    x ^= 0x3030303030303030u;      // the digits become 0..9
    // A byte's high bit ends up set when, after the XOR, the byte is above 9 or already had its
    // high bit; bytes 0..9 stay clear. The additions never carry into the next byte, because 0x7F
    // + 0x76 stays below 0x100.
    const std::uint64_t non_digit = (((x & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | x) & 0x8080808080808080u;
    // The lowest flag is the first non-digit in string order, so its bit index divided by 8 counts
    // the digits: "12a…" flags byte 2, bit 23, giving n = 2.
    const unsigned n = non_digit ? static_cast<unsigned>(std::countr_zero(non_digit)) / 8 : 8;
    if (n == 0) {
        value = 0;
        return 0;
    }
    // Zeros in front of the digits, then pairs, quads and the whole eight.
    x <<= 8 * (8 - n);
    // Each even byte now holds ten times its digit plus the next digit, so the even bytes hold
    // two-digit pair values of at most 99.
    x = x * 10 + (x >> 8);
    // The upper 32 bits collect pair0·1000000 + pair1·10000 + pair2·100 + pair3, and the other
    // products are shifted or overflow away. Example: "12345678" gives pairs 12, 34, 56 and 78,
    // and the value 12345678; with fewer digits, the front pairs are zero.
    x = (((x & 0x000000FF000000FFu) * (100 + (1000000ull << 32)))
         + (((x >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32))))
        >> 32;
    value = x;
    return n;
}
// The special elements: what they do depends on where they stand or is more
// than storing one value.
enum class special_key { none, name, unit, scale, color, polar, linear, firingorder, firingangle, logdate };

special_key special_of(const QString& key)
{
    static const QHash<QString, special_key> keys = {
        {"NAME", special_key::name},
        {"UNIT", special_key::unit},
        {"SCALE", special_key::scale},
        {"COLOR", special_key::color},
        {"POLAR", special_key::polar},
        {"LINEAR", special_key::linear},
        {"FIRINGORDER", special_key::firingorder},
        {"FIRINGANGLE", special_key::firingangle},
        {"LOGDATE", special_key::logdate},
    };
    // Keys outside this table map to none and are looked up in the rule table instead.
    return keys.value(key, special_key::none);
}

using H = log_header;
using C = strip_chart_model;
using V = key_value;

// Each rule names a header key, the log_header member it fills and how its text is read; rules
// that carry a lambda also set the chart. The SPAN rules add to the axis minimum the chart has at
// that moment, so a SPAN read before its MIN uses the old minimum.
const key_rule rules[] = {
    {"XAXISMIN", &H::xaxismin, key_kind::number, [](C& c, const V& v) { c.setXAxisMin(v.number); }},
    {"XAXISSPAN", &H::xaxisspan, key_kind::number, [](C& c, const V& v) { c.setXAxisMax(c.XAxisMin() + v.number); }},
    {"XAXISTICKS", &H::xaxisticks, key_kind::ticks, [](C& c, const V& v) { c.setXAxisTickMajorCount(v.whole); }},
    {"YAXISMIN", &H::yaxismin, key_kind::number, [](C& c, const V& v) { c.setYAxisMin(v.number); }},
    {"YAXISSPAN", &H::yaxisspan, key_kind::number, [](C& c, const V& v) { c.setYAxisMax(c.YAxisMin() + v.number); }},
    {"YAXISTICKS", &H::yaxisticks, key_kind::ticks, [](C& c, const V& v) { c.setYAxisTickMajorCount(v.whole); }},
    {"AXISGRIDCOLOR", &H::axisgridcolor, key_kind::colour,
     [](C& c, const V& v) { c.setAxisGridColor(std::uint32_t(v.whole)); }},
    {"LEGENDFONTCOLOR", &H::legendfontcolor, key_kind::colour,
     [](C& c, const V& v) { c.setLegendFontColor(std::uint32_t(v.whole)); }},
    {"XAXISLABELFONTCOLOR", &H::xaxislabelfontcolor, key_kind::colour,
     [](C& c, const V& v) { c.setXAxisLabelFontColor(std::uint32_t(v.whole)); }},
    {"YAXISLABELFONTCOLOR", &H::yaxislabelfontcolor, key_kind::colour,
     [](C& c, const V& v) { c.setYAxisLabelFontColor(std::uint32_t(v.whole)); }},
    {"TITLEFONTCOLOR", &H::titlefontcolor, key_kind::colour,
     [](C& c, const V& v) { c.setTitleFontColor(std::uint32_t(v.whole)); }},
    {"XAXISTICKCOLOR", &H::xaxistickcolor, key_kind::colour,
     [](C& c, const V& v) {
         // One colour is applied to both the major and the minor ticks.
         c.setXAxisTickMajorColor(std::uint32_t(v.whole));
         c.setXAxisTickMinorColor(std::uint32_t(v.whole));
     }},
    {"XAXISDATETIMEFORMAT", &H::xaxisdatetimeformat, key_kind::text,
     [](C& c, const V& v) { c.setXAxisDateTimeFormatString(v.text); }},
    {"BACKGROUNDCOLOR", &H::backgroundcolor, key_kind::colour,
     [](C& c, const V& v) { c.setBackGroundColor(std::uint32_t(v.whole)); }},
    {"GRIDBACKGROUNDCOLOR", &H::gridbackgroundcolor, key_kind::colour,
     [](C& c, const V& v) { c.setGridBackGroundColor(std::uint32_t(v.whole)); }},
    {"ENGINETYPE", &H::enginetype, key_kind::number16},
    {"CYLCONF", &H::cylconf, key_kind::number16},
    {"NUMZYL", &H::numzyl, key_kind::number16},
    {"ALARMLEVEL", &H::alarmlevel, key_kind::number16},
    {"PREALARMLEVEL", &H::prealarmlevel, key_kind::number16},
    {"RATEDSPEED", &H::ratedspeed, key_kind::number16},
    {"OVERSPEED", &H::overspeed, key_kind::number16},
    {"IALARMLEVEL1", &H::ialarmlevel1, key_kind::number16},
    {"IALARMLEVEL2", &H::ialarmlevel2, key_kind::number16},
    {"IALMRPM", &H::ialmrpm, key_kind::number16},
    {"IALARMLEN", &H::ialarmlen, key_kind::number16},
    {"IALARMDELAY", &H::ialarmdelay, key_kind::number16},
    {"IALARMLEVEL", &H::ialarmlevel, key_kind::number16},
    {"FWVERS", &H::fwvers, key_kind::text},
    {"IMPOFFSET", &H::impoffset, key_kind::number16},
    {"VERSION", &H::version, key_kind::text},
    {"THEFF_CNT", &H::theff_cnt, key_kind::number16},
    {"THEFF_ALM", &H::theff_alm, key_kind::number16},
    {"ALMINHIBIT_TIME", &H::alminhibit_time, key_kind::number16},
    {"EVASNR", &H::evasnr, key_kind::text},
    {"DCALARMPERCENT", &H::dcalarmpercent, key_kind::number16},
};

const key_rule* rule_of(const QString& key)
{
    // Built once on first use from the rule texts; a key matches only as written there, in
    // capitals.
    static const QHash<QString, const key_rule*> by_key = [] {
        QHash<QString, const key_rule*> out;
        for (const key_rule& r : rules)
            out.insert(QString::fromLatin1(r.key.data(), qsizetype(r.key.size())), &r);
        return out;
    }();
    return by_key.value(key, nullptr);
}

const QString k_tag = QStringLiteral("TAG");
const QString k_name = QStringLiteral("NAME");
const QString k_scale = QStringLiteral("SCALE");
const QString k_color = QStringLiteral("COLOR");
const QString k_time = QStringLiteral("TIME");

}  // namespace

std::span<const key_rule> key_rules()
{
    return rules;
}

element_semantics::element_semantics(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host,
                                     chart_feed& feed)
    : log_(log), chart_(chart), host_(host), feed_(feed)
{}

int element_semantics::process_element(std::string_view name, std::string_view content, std::int64_t pos)
{
    failure_ = nullptr;
    const auto& stack = log_.parser.tag_stack;
    // The element being processed is last on the stack and its parent is second last; at the top
    // level the parent is empty.
    const std::string_view parent_bytes =
        stack.size() >= 2 ? std::string_view(stack[stack.size() - 2]) : std::string_view();

    int result = 0;
    // Other elements, definitions included, go to process_key with their own name and their
    // parent's name in capitals.
    if (starts_with_upper(name, "REC"))
        result = process_data_record(name, content, pos);
    else
        process_key(upper_name(name), upper_name(parent_bytes), content);

    // A failure does not change the result that is returned.
    if (failure_) {
        debug_trace(QStringLiteral("Parser, tag ") + from_ansi(name) + QStringLiteral(": error: ")
                    + QString::fromLatin1(failure_));
        failure_ = nullptr;
    }
    return result;
}

void element_semantics::process_key(const QString& key, const QString& parent, std::string_view content)
{
    const special_key special = special_of(key);
    if (special == special_key::none) {
        // HEADER, STRUCTURE, a tag's own element and other containers have no rule.
        if (const key_rule* rule = rule_of(key))
            apply_key_rule(*rule, key, content);
        return;
    }
    // Any parent beginning with T counts as a tag, and NAME, UNIT, SCALE or COLOR under any other
    // parent are ignored.
    const bool tag_parent = !parent.isEmpty() && parent.startsWith(QLatin1Char('T'));
    // POLAR and LINEAR define their parent only when the parent's name begins with REC.
    const bool rec_parent = parent.left(3) == QLatin1String("REC");
    switch (special) {
    case special_key::none: break;
    case special_key::name:
    case special_key::unit:
    case special_key::scale:
    case special_key::color:
        if (tag_parent)
            define_tag_entry(key, parent, from_ansi(content));
        break;
    case special_key::polar:
        if (rec_parent)
            define_polar_record(parent, content);
        break;
    case special_key::linear:
        if (rec_parent)
            define_linear_record(parent, content);
        break;
    case special_key::firingorder: firing_order(content); break;
    case special_key::firingangle: firing_angle(content); break;
    case special_key::logdate: log_date(from_ansi(content)); break;
    }
}

void element_semantics::apply_key_rule(const key_rule& rule, const QString& key, std::string_view content_bytes)
{
    log_header& h = log_.header;
    const QString content = from_ansi(content_bytes);
    // On a bad number the header field keeps its earlier value.
    auto number16 = [&](std::int16_t& field) {
        if (const auto v = text_int16(content_bytes))
            field = *v;
        else
            fail("content is not a 16-bit number");
    };
    std::optional<key_value> value;
    switch (rule.kind) {
    // rule.field is a variant of member pointers, and std::get throws std::bad_variant_access if a
    // rule's kind and member type disagree.
    case key_kind::number16: number16(h.*std::get<std::int16_t log_header::*>(rule.field)); break;
    case key_kind::number: {
        // A number key takes the text's leading number and has no failure path, so it always
        // reaches the chart.
        const double v = leading_number(content_bytes);
        h.*std::get<double log_header::*>(rule.field) = v;
        value.emplace(key_value{v, 0, content});
        break;
    }
    case key_kind::ticks:
        number16(h.*std::get<std::int16_t log_header::*>(rule.field));
        // The chart takes what reads as 32-bit, also where the header could not.
        if (const auto v = text_int32(content_bytes))
            value.emplace(key_value{0, *v, content});
        else
            fail("content is not a 32-bit number");
        break;
    case key_kind::colour:
        if (const auto v = text_int32(content_bytes)) {
            h.*std::get<std::int32_t log_header::*>(rule.field) = *v;
            value.emplace(key_value{0, *v, content});
        } else {
            fail("content is not a 32-bit number");
        }
        break;
    case key_kind::text:
        h.*std::get<QString log_header::*>(rule.field) = content;
        value.emplace(key_value{0, 0, content});
        break;
    }
    // Rules without a lambda stop before the trace; a chart rule whose value failed still traces
    // the key and content but leaves the chart alone.
    if (!rule.chart)
        return;
    if (value)
        rule.chart(chart_, *value);
    debug_trace(key.toLower() + QLatin1Char(' ') + content);
}

void element_semantics::refuse(const QString& what, const QString& why)
{
    ++refused_;
    debug_trace(QStringLiteral("Parser, line %1: %2 refused: %3").arg(line_).arg(what, why));
}

void element_semantics::define_tag_entry(const QString& key, const QString& tag, const QString& content)
{
    auto& P = log_.parser;
    // Length is checked before NAME handling, so an overlong NAME leaves the tag undefined and its
    // later entries fail.
    if (std::size_t(content.size()) > log_limits::definition_text) {
        refuse(tag + QLatin1Char(' ') + key,
               QStringLiteral("%1 characters (at most %2)").arg(content.size()).arg(log_limits::definition_text));
        return;
    }
    if (key == k_name) {
        if (P.tag_defs.contains(tag)) {
            fail("the tag has a NAME already");
            return;
        }
        if (std::size_t(P.tag_defs.count()) >= log_limits::tag_definitions) {
            refuse(tag, QStringLiteral("more than %1 tags").arg(log_limits::tag_definitions));
            return;
        }
        tag_definition definition;
        // A definition starts with its own id under TAG and its name under NAME, so every stored
        // definition has a NAME entry.
        definition.add(tag, k_tag);
        definition.add(content, k_name);
        P.tag_defs.add(std::move(definition), tag);
        definitions_changed();
        return;
    }
    // UNIT, SCALE and COLOR need the tag's NAME first, and a second copy of an entry is rejected.
    tag_definition* definition = P.tag_defs.item(tag);
    if (!definition)
        fail("the tag has no NAME yet");
    else if (!definition->add(content, key))
        fail("the tag has this entry already");
    else
        definitions_changed();
}

bool element_semantics::record_definition_fits(const QString& record, std::string_view content)
{
    const std::size_t n = blank_words(content);
    // Three limits are checked in order: fields in this record, number of distinct records
    // (redefining a known record adds none), and fields over all definitions. Only a definition
    // that passes all three adds to all_fields_ and fills words_.
    if (n > log_limits::record_fields) {
        refuse(record, QStringLiteral("more than %1 fields").arg(log_limits::record_fields));
        return false;
    }
    const auto& P = log_.parser;
    if (!P.record_kinds.contains(record) && std::size_t(P.record_kinds.count()) >= log_limits::record_definitions) {
        refuse(record, QStringLiteral("more than %1 record definitions").arg(log_limits::record_definitions));
        return false;
    }
    if (all_fields_ + n > log_limits::all_record_fields) {
        refuse(record,
               QStringLiteral("more than %1 fields in all record definitions").arg(log_limits::all_record_fields));
        return false;
    }
    all_fields_ += n;
    // words_ now holds the definition's words for add_record_kind and define_polar_record.
    split_blanks(content, words_);
    return true;
}

QStringList element_semantics::add_record_kind(const QString& kind, const QString& record)
{
    // A duplicate is reported, but the field list is still built and returned for
    // add_record_fields.
    if (!log_.parser.record_kinds.add(kind, record))
        fail("the record is defined already");
    // The list begins with the record name; field tags follow from index 1, and empty words are
    // dropped.
    QStringList fields{record};
    for (std::string_view w : words_)
        if (!w.empty())
            fields.append(from_ansi(w));
    return fields;
}

void element_semantics::add_record_fields(const QString& record, const QStringList& fields)
{
    if (!log_.parser.record_fields.add(fields, record))
        fail("the record is defined already");
    // definitions_changed runs even when the add was refused.
    definitions_changed();
}

void element_semantics::define_polar_record(const QString& record, std::string_view content)
{
    auto& P = log_.parser;
    if (!record_definition_fits(record, content))
        return;
    // The third word of the definition names the tag whose NAME titles the diagram.
    const tag_definition* sample = words_.size() >= 3 ? P.tag_defs.item(from_ansi(words_[2])) : nullptr;
    // The diagram limit applies only to a name not yet listed, so more POLAR records for a known
    // diagram still pass.
    if (sample && !P.diagram_list.contains(sample->item(k_name)->toUpper())
        && std::size_t(P.diagram_list.size()) >= log_limits::diagrams) {
        refuse(record, QStringLiteral("more than %1 diagrams").arg(log_limits::diagrams));
        return;
    }
    // The record is defined before the sample check, so a POLAR record with an unknown sample tag
    // is still kept, only without a diagram.
    add_record_fields(record, add_record_kind(QStringLiteral("POLAR"), record));
    if (!sample) {
        // No diagram without a name: no empty menu entry.
        fail("the diagram's sample tag is not defined");
        return;
    }
    const QString dname = *sample->item(k_name);
    const QString dname_upper = dname.toUpper();
    // Names are compared in capitals, while the menu gets the name as written.
    if (!P.diagram_list.contains(dname_upper)) {
        P.diagram_list.append(dname_upper);
        host_.add_diagram_menu(dname);
    }
}

void element_semantics::define_linear_record(const QString& record, std::string_view content)
{
    auto& P = log_.parser;
    if (!record_definition_fits(record, content))
        return;
    const QStringList fields = add_record_kind(QStringLiteral("LINEAR"), record);
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QString& tag = fields[i];
        tag_definition* definition = P.tag_defs.item(tag);
        const QString tag_name = definition ? definition->item(k_name)->toUpper() : QString();
        // A field whose tag is named TIME gets no channel and no checks.
        if (definition && tag_name == k_time)
            continue;
        // failure_ is cleared for each field, so a problem found with an earlier field is dropped
        // and only the last one is traced.
        failure_ = nullptr;
        if (!definition) {
            fail("a field's tag is not defined");
            continue;
        }
        const QString* colour = definition->item(k_color);
        // A missing COLOR is stored as 0, so later lookups find a colour.
        if (!colour)
            definition->add(QStringLiteral("0"), k_color);
        else if (!text_number(*colour))
            fail("a field's COLOR is not a number");
        // Channels are shared by tag name: a name already listed gets no second channel, even from
        // another record.
        if (P.channel_list.lastIndexOf(tag_name) < 0) {
            P.channel_list.append(tag_name);
            feed_.add_chart_channel(*definition);
        }
    }
    add_record_fields(record, fields);
}

namespace {

// The firing lists hold 24 entries; longer ones are cut, and said so. Only
// the first 24 words are split off: the others are just counted.
std::size_t firing_list(std::string_view content, std::vector<std::string_view>& words, const char* what)
{
    // cut becomes the position of the 24th blank, so only 24 words are split. n is the number of
    // blanks plus one, which counts empty words between double blanks: 30 words give n = 30, a
    // trace, and 24 returned. Empty content gives 0.
    std::size_t cut = content.size(), blanks = 0, n = 0;
    if (!content.empty()) {
        for (std::size_t p = content.find(' '); p != std::string_view::npos; p = content.find(' ', p + 1))
            if (++blanks == 24)
                cut = p;
        n = blanks + 1;
    }
    split_blanks(content.substr(0, cut), words);
    if (n > 24)
        debug_trace(QString::fromLatin1(what) + QString::number(n) + QStringLiteral(" to 24"));
    return std::min<std::size_t>(n, 24);
}

}  // namespace

void element_semantics::firing_order(std::string_view content)
{
    const std::size_t n = firing_list(content, words_, "firing order array is truncated from ");
    // Entries past n keep their earlier values.
    for (std::size_t i = 0; i < n; ++i)
        log_.header.firingorder[i] = from_ansi(words_[i]);
}

void element_semantics::firing_angle(std::string_view content)
{
    const std::size_t n = firing_list(content, words_, "firing angle array is truncated from ");
    for (std::size_t i = 0; i < n; ++i) {
        // A bad angle keeps that entry's old value and the remaining words are still read.
        if (const auto v = text_int16(words_[i]))
            log_.header.firingangle[i] = *v;
        else
            fail("a firing angle is not a number");
    }
}

void element_semantics::log_date(const QString& content)
{
    log_.header.logdate = content;
    // The file name's date, when it had one, wins.
    if (log_.log_date == 0) {
        if (const auto date = get_filedate(content.left(8)))
            log_.log_date = *date;
        else
            fail("LOGDATE is not a date");
    }
}

const element_semantics::record_layout& element_semantics::layout_of(std::string_view name)
{
    // Keyed by the name as written: most logs write every record alike.
    for (const recent_layout& r : recent_layouts_)
        if (r.layout && name == r.name)
            return *r.layout;
    // A miss takes the next recent slot in turn, so the oldest cached name is overwritten.
    recent_layout& slot = recent_layouts_[next_recent_++ % recent_layouts_.size()];
    slot.name.assign(name);
    auto found = layouts_.find(slot.name);
    if (found != layouts_.end()) {
        slot.layout = &found->second;
        return found->second;
    }

    record_layout L;
    const auto& P = log_.parser;
    const QString key = upper_name(name);
    if (!P.record_kinds.contains(key) && !P.record_fields.contains(key)) {
        // Not kept: a log of ever new undefined names must not grow the table.
        static const record_layout undefined;
        slot.layout = &undefined;
        return undefined;
    }
    // A kind other than LINEAR, such as POLAR, sets has_kind but not linear.
    if (const QString* kind = P.record_kinds.item(key)) {
        L.has_kind = true;
        L.linear = *kind == QLatin1String("LINEAR");
    }
    auto tag_of = [&](const QString& id) { return P.tag_defs.item(id); };
    if (const QStringList* fields = P.record_fields.item(key)) {
        L.has_fields = true;
        // field_count leaves out the record name at index 0.
        L.field_count = static_cast<int>(fields->size()) - 1;
        for (qsizetype i = 1; i < fields->size(); ++i) {
            record_layout::field f;
            if (const tag_definition* t = tag_of(fields->at(i))) {
                f.tag_found = true;
                const QString tag_name = t->item(k_name)->toUpper();
                f.is_time = tag_name == k_time;
                if (const QString* scale = t->item(k_scale)) {
                    f.has_scale = true;
                    // The SCALE text is read through its Latin-1 bytes.
                    f.scale_value = leading_number(std::string_view(scale->toLatin1().toStdString()));
                }
                // lastIndexOf gives -1 for a tag name with no chart channel, and the feed then
                // skips that value.
                f.channel = static_cast<int>(P.channel_list.lastIndexOf(tag_name));
            }
            L.fields.push_back(f);
        }
        if (!L.fields.empty() && L.fields[0].tag_found)
            L.first = L.fields[0].is_time ? record_layout::first_time : record_layout::first_other;
        // name_ok and colour_ok test the third field's tag, the same position define_polar_record
        // uses for its sample.
        if (fields->size() >= 3) {
            if (const tag_definition* t = tag_of(fields->at(2))) {
                L.name_ok = true;
                if (const QString* colour = t->item(k_color))
                    L.colour_ok = text_int32(*colour).has_value();
            }
        }
    }
    slot.layout = &layouts_.emplace(slot.name, std::move(L)).first->second;
    return *slot.layout;
}
int element_semantics::process_data_record(std::string_view name, std::string_view content, std::int64_t pos)
{
    const auto& stack = log_.parser.tag_stack;
    if (stack.size() < 2)
        return 0;  // records at the top level are not data
    const std::string_view parent = stack[stack.size() - 2];
    // Only a parent named exactly STRUCTURE (nine letters) is treated as a definition container.
    if (parent.empty() || (parent.size() == 9 && starts_with_upper(parent, "STRUCTURE")))
        return 0;

    ++data_records_;
    const record_layout& L = layout_of(name);
    // A record without a kind is reported but still goes on to the time check below.
    if (!L.has_kind)
        fail("no record definition");
    // Non-LINEAR records are limited by word count here, while LINEAR ones are limited by limit
    // below.
    if (!L.linear && more_words_than(content, log_limits::record_fields)) {
        refuse(from_ansi(name), QStringLiteral("more than %1 values").arg(log_limits::record_fields));
        return -1;
    }

    if (L.linear) {
        if (!L.has_fields)
            return -1;
        // Up to two words more than the definition are taken; more drop the
        // record. Words are split at single blanks and paired with their fields
        // in one pass; the values stay views into the line.
        const std::size_t limit = static_cast<std::size_t>(L.field_count) + 2;
        std::string_view time;
        std::size_t unscaled = 0;
        values_.clear();
        if (!content.empty()) {
            const char* const end = content.data() + content.size();
            const char* start = content.data();
            for (std::size_t i = 0;; ++i) {
                // With 5 fields, limit is 7: words 0..6 pass and an eighth word drops the record,
                // before anything has reached the chart.
                if (i == limit)
                    return -1;
                // A plain whole number is read while its word is scanned;
                // anything else is left to the feed's number reader.
                const char* p = start;
                const bool negative = p != end && *p == '-';
                p += negative;
                const char* const digits = p;
                std::uint64_t whole = 0;
                // The eight-byte read happens only with at least eight bytes left, so it stays
                // inside the content.
                if (end - p >= 8)
                    p += leading_digits8(p, whole);
                // The byte loop finishes digits past the first eight and short tails.
                while (p != end && *p >= '0' && *p <= '9')
                    whole = whole * 10 + static_cast<unsigned>(*p++ - '0');
                const char* blank = p;
                // Words end at single blanks; two blanks in a row give an empty word, which still
                // takes a field position.
                while (blank != end && *blank != ' ')
                    ++blank;
                const std::string_view word(start, static_cast<std::size_t>(blank - start));
                const record_layout::field* f = i < L.fields.size() ? &L.fields[i] : nullptr;
                // The time word sets the row time and is not added to values_, so the feed's
                // positions count only the values.
                if (f && f->tag_found && f->is_time) {
                    time = word;
                } else {
                    const bool scaled = f && f->has_scale;
                    linear_value& v = values_.emplace_back();
                    v.text = word;
                    v.scale = scaled ? f->scale_value : 1.0;
                    v.channel = f ? f->channel : -1;
                    // Up to 15 digits a whole number is exact in a double.
                    if (p == blank && p != digits && p - digits <= 15)
                        v.number = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
                    // Words past the defined fields count as unscaled too.
                    unscaled += !scaled;
                }
                if (blank == end)
                    break;
                start = blank + 1;
            }
        }
        if (unscaled > 0) {
            const QString trace = QStringLiteral("No SCALE params for ") + from_ansi(name) + QStringLiteral(" record");
            // One trace is written for each unscaled value, not one per record.
            for (std::size_t k = 0; k < unscaled; ++k)
                debug_trace(trace);
        }
        if (!L.name_ok || !L.colour_ok)
            debug_trace(QStringLiteral("No COLOR params for ") + from_ansi(name) + QStringLiteral(" record"));
        // The feed's reason becomes this element's failure, and the record still goes on to the
        // hour index.
        if (const char* why = feed_.add_linear_values(time, values_))
            fail(why);
    }

    // Records whose first field is not first_other index the hour, including those whose first
    // field is undefined, which fail first.
    if (L.first != record_layout::first_other) {
        if (L.first == record_layout::first_unknown)
            fail("the record's first field is not defined");
        // Only the first word matters here: no need to split long POLAR contents.
        const std::size_t blank = content.find(' ');
        const std::string_view first_word = content.substr(0, blank);
        const auto seconds = content.empty() ? std::nullopt : text_time_of_day(first_word);
        if (!seconds) {
            fail("the record's time is not a time");
        } else {
            // Example: 13:45:00 is 49500 s, which gives hour 13. Only the first record of each
            // hour stores its stream position, with a stored 0 taken as unset.
            const int h = *seconds / 3600;
            if (log_.hour_index[h] == 0) {
                log_.hour_index[h] = pos;
                debug_trace(QStringLiteral("hour : %1 %2").arg(h).arg(pos));
            }
        }
    }
    // Failures still return 0; only dropped records return -1.
    return 0;
}
}  // namespace lumetrix
