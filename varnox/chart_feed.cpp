/*
 * Feeds LINEAR records into a strip chart. Each record's time text becomes an x position: log_date
 * in days plus the time of day as a fraction of a day. Its values are scaled, doubled or halved at
 * positions 0 and 3 by the log's DC alarm simulation, rounded, and written to the newest row in
 * one call. chart_begin_update runs at the start of every row; when the log's refresh_chart flag
 * is set, the batch is closed and reopened so the chart redraws, and a one-shot yield request is
 * raised for the loader.
 */
#include "varnox/chart_feed.h"

#include "instruments/strip_chart_model.h"
#include "platform/number_text.h"
#include "varnox/reader_host.h"

#include <limits>

namespace lumetrix {

namespace {
// One second as a fraction of a day, the unit of chart x; repeated record times are offset by
// fifths of it.
constexpr double one_second = 1.0 / 86400.0;
}

chart_feed::chart_feed(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host)
    : log_(log), chart_(chart), host_(host)
{}

void chart_feed::chart_begin_update()
{
    chart_.BeginUpdate();
}

void chart_feed::chart_end_update()
{
    chart_.EndUpdate();
    // After the batch closes, the span is reset to 1.0 in day units, replacing any span the
    // header's XAXISSPAN set.
    chart_.setXAxisMax(chart_.XAxisMin() + 1.0);
}

std::optional<double> chart_feed::time_to_chart_x(std::string_view time_text)
{
    const auto seconds = text_time_of_day(time_text);
    if (!seconds)
        return std::nullopt;
    // Example: log_date 45000 and 43200 seconds (noon) give x = 45000.5.
    double x = log_.log_date + *seconds / 86400.0;
    // Repeats are found by comparing text, so the same time written differently counts as a new
    // time. The third record at 12:00:00 gets +2/5 s, which keeps x increasing.
    if (time_text == log_.last_rec_time) {
        // The counter stops at the int16 maximum; later repeats return nullopt and leave the state
        // as it was.
        if (log_.same_time_count == std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        ++log_.same_time_count;
        x += log_.same_time_count * one_second / 5;
    } else {
        // A new time text restarts the repeat count from zero.
        log_.last_rec_time.assign(time_text);
        log_.same_time_count = 0;
    }
    return x;
}

double chart_feed::scale_of(std::size_t k, const std::string& scale_text)
{
    // New slots hold a one-character NUL text, which a normal scale text does not equal, so the
    // first lookup at a position reads the number.
    if (k >= scale_cache_.size())
        scale_cache_.resize(k + 1, {std::string(1, '\0'), 0.0});
    auto& cached = scale_cache_[k];
    // The leading number is read again only when this position's text differs from the last one
    // seen here.
    if (cached.first != scale_text) {
        cached.first = scale_text;
        cached.second = leading_number(std::string_view(scale_text));
    }
    return cached.second;
}

const char* chart_feed::add_linear_record(const log_record& record)
{
    values_.clear();
    const std::size_t count = record.values.size();
    for (std::size_t k = 0; k < count; ++k) {
        linear_value& v = values_.emplace_back();
        v.text = record.values[k];
        // A precomputed scale_values entry wins, then the cached leading number of the scale text;
        // a position with neither gets scale 0, so its value is written as 0.
        v.scale = k < record.scale_values.size() ? record.scale_values[k]
                  : k < record.scales.size()     ? scale_of(k, record.scales[k])
                                                 : 0.0;
        // With no channel list, position k goes to channel k; with one, positions past its end get
        // -1 and are skipped.
        v.channel = record.channels.empty()      ? static_cast<int>(k)
                    : k < record.channels.size() ? record.channels[k]
                                                 : -1;
    }
    return add_linear_values(record.time, values_);
}

const char* chart_feed::add_linear_values(std::string_view time, const std::vector<linear_value>& values)
{
    // The batch is opened before the time check, so it is also open after an early return.
    chart_begin_update();
    const auto x = time_to_chart_x(time);
    if (!x)
        return "record time is not a time";
    // A negative AddRow result means the chart refused the row, and nothing of the record is
    // written.
    if (chart_.AddRow(*x) < 0)
        return "the chart takes no more rows";

    const int channel_count = chart_.ChannelCount();
    const dc_alarm_simulation sim = log_.dc_alarm_sim;
    // Values before a failing one stay set, as they did when set one by one.
    cells_.clear();
    // Every early return goes through fail, so the cells gathered so far still reach the newest
    // row.
    auto fail = [this](const char* why) {
        if (!cells_.empty())
            chart_.SetNewestRowValues(cells_);
        return why;
    };
    for (std::size_t k = 0; k < values.size(); ++k) {
        const linear_value& value = values[k];
        // A word that goes to no channel (an extra word, an undefined tag, a
        // channel that was never made) is not read: it must not end the row.
        if (value.channel < 0 || value.channel >= channel_count)
            continue;
        // A number that the caller has already read skips parsing of the text.
        const auto number = value.number ? value.number : text_number(value.text);
        if (!number)
            return fail("value is not a number");
        double v = *number * value.scale;
        // Positions count every value, skipped ones included, so the simulation hits values_[0]
        // and values_[3] whatever their channels.
        if (k == 0 || k == 3) {
            if (sim == dc_alarm_simulation::doubled)
                v *= 2;
            else if (sim == dc_alarm_simulation::halved)
                v /= 2;
        }
        v = round_half_even_as_double(v);
        cells_.push_back({value.channel, v});
    }
    if (!cells_.empty())
        chart_.SetNewestRowValues(cells_);

    // The flag is consumed here: closing and reopening the batch redraws the chart, and
    // take_yield_request then reports true once.
    if (log_.refresh_chart) {
        chart_end_update();
        chart_begin_update();
        log_.refresh_chart = 0;
        yield_requested_ = true;
    }
    return nullptr;
}

int chart_feed::add_chart_channel(const tag_definition& definition)
{
    const QString* name = definition.item(QStringLiteral("NAME"));
    const QString* unit = definition.item(QStringLiteral("UNIT"));
    const QString* colour_text = definition.item(QStringLiteral("COLOR"));
    QString title = name ? *name : QString();
    // A tag without UNIT still gets its channel, titled by its name alone.
    if (unit)
        title += QLatin1Char(' ') + *unit;
    std::uint32_t colour = 0;
    // A COLOR that is not a 32-bit integer leaves colour 0, the same as a missing one.
    if (colour_text) {
        if (const auto c = text_int32(*colour_text))
            colour = static_cast<std::uint32_t>(*c);
    }
    const int channel = chart_.AddChannel(title, colour, 0, 1);
    // The host receives the new channel count, not the new channel's index.
    host_.channel_added(chart_.ChannelCount());
    return channel;
}

}  // namespace lumetrix
