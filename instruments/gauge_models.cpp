/*
 * Turns instrument properties into what gets painted: scale labels, ticks, coloured bands and
 * needle angles for the gauge models, the text of the seven-segment and analog displays, and an
 * LED's colour. Setters first check their input, tracing and skipping non-finite or out-of-range
 * values or clamping counts, then store through change, change_colour or notify. Scale positions
 * are fractions of the span between min_ and max_, taken in either order. fraction and between
 * fall back to a blended form where that span overflows a double.
 */
#include "instruments/gauge_models.h"

#include "platform/debug_trace.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace lumetrix {

namespace {
constexpr int max_major_ticks = 100;
constexpr int max_minor_ticks = 50;

std::uint32_t dimmed(std::uint32_t c)
{
    // Each of the low three bytes is scaled to 35%, rounding down, and the top byte is dropped: a
    // full 0xFF channel becomes 255 * 35 / 100 = 89.
    auto part = [&](int shift) { return ((c >> shift) & 0xFF) * 35 / 100; };
    return part(0) | (part(8) << 8) | (part(16) << 16);
}

// Drops the sign of a text that shows zero ("-0.00" -> "0.00").
QString without_negative_zero(QString text)
{
    // Only zeros and points may follow the sign, so "-0.5" keeps its sign.
    if (text.startsWith('-')) {
        bool all_zero = true;
        for (QChar ch : text.mid(1))
            if (ch != '0' && ch != '.')
                all_zero = false;
        if (all_zero)
            text.remove(0, 1);
    }
    return text;
}
}  // namespace

QString scale_label(double value, double step)
{
    // The decimals the step needs, but no more than three digits of it:
    // a scale 0..100 in six steps reads 16.7, not 16.666667.
    int decimals = 0;
    step = std::fabs(step);
    if (std::isfinite(step) && step > 0) {
        // Finds the fewest decimals, up to six, that make the step a whole number within a
        // relative 1e-6. A step of 0.25 needs two.
        for (; decimals < 6; ++decimals) {
            const double scaled = step * std::pow(10.0, decimals);
            if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
                break;
        }
        // Caps the decimals at three significant digits of the step. For 0.25, floor(log10) is -1,
        // giving a cap of 3, so two stays. A zero or non-finite step keeps zero decimals.
        const int readable = std::clamp(2 - int(std::floor(std::log10(step))), 0, 6);
        decimals = std::min(decimals, readable);
    }
    // Values that differ from zero only by rounding in the tick arithmetic print as 0.
    if (std::fabs(value) < step * 1e-9)
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    // 0.5 with two decimals gives "0.50", trimmed to "0.5". With zero decimals nothing is trimmed,
    // so "10" keeps its zero.
    if (decimals > 0) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return without_negative_zero(text);
}

// ---- gauge scale ----

gauge_scale_model::gauge_scale_model() : batched_model("gauge: ")
{}
gauge_scale_model::~gauge_scale_model() = default;

void gauge_scale_model::setPositionMin(double v)
{
    if (finite_or_trace(v, "PositionMin"))
        change(min_, v);
}

void gauge_scale_model::setPositionMax(double v)
{
    if (finite_or_trace(v, "PositionMax"))
        change(max_, v);
}

void gauge_scale_model::setPosition(double v)
{
    if (!finite_or_trace(v, "Position"))
        return;
    position_ = v;
    if (!max_seen_ || v > current_max_) {
        current_max_ = v;
        max_seen_ = true;
    }
    notify();
}

void gauge_scale_model::setTickMajorCount(int n)
{
    change(major_, clamp_count(n, 0, max_major_ticks, "TickMajorCount"));
}

void gauge_scale_model::setTickMinorCount(int n)
{
    change(minor_, clamp_count(n, 0, max_minor_ticks, "TickMinorCount"));
}

void gauge_scale_model::setSectionCount(int n)
{
    // Sections 1 to 5 have colours, but only the first four have ends. Out-of-range section
    // numbers are traced and ignored on set, and read as 0.
    change(section_count_, clamp_count(n, 1, 5, "SectionCount"));
}

double gauge_scale_model::SectionEnd(int k) const
{
    return k >= 1 && k <= 4 ? ends_[k - 1] : 0.0;
}

void gauge_scale_model::setSectionEnd(int k, double v)
{
    if (k < 1 || k > 4 || !std::isfinite(v))
        return trace_ignored(QString("SectionEnd%1 %2 ignored").arg(k).arg(v));
    change(ends_[k - 1], v);
}

std::uint32_t gauge_scale_model::SectionColor(int k) const
{
    return k >= 1 && k <= 5 ? colours_[k - 1] : 0;
}

void gauge_scale_model::setSectionColor(int k, std::uint32_t c)
{
    if (k < 1 || k > 5)
        return trace_ignored(QString("SectionColor%1 ignored").arg(k));
    change_colour(colours_[k - 1], c);
}

gauge_pointer gauge_scale_model::Pointers(int index) const
{
    // There is one pointer; any index names it.
    return gauge_pointer{pointer_colour_};
}

void gauge_scale_model::setCurrentMax(double v)
{
    if (!std::isfinite(v))
        return;
    current_max_ = v;
    max_seen_ = true;
    notify();
}
void gauge_scale_model::ResetMinMax()
{
    current_max_ = position_;
    max_seen_ = true;
    notify();
}

double gauge_scale_model::scale_min() const
{
    return std::min(min_, max_);
}

double gauge_scale_model::scale_max() const
{
    const double lo = std::min(min_, max_), hi = std::max(min_, max_);
    // Equal ends get a span of 1 so fraction never divides by zero: 5 and 5 give 5 to 6.
    return hi > lo ? hi : lo + 1.0;
}

double gauge_scale_model::fraction(double value) const
{
    const double lo = scale_min(), hi = scale_max();
    if (!std::isfinite(value))
        return 0;
    // Halving each term keeps the difference finite. With ends of -1e308 and 1e308, value 0 gives
    // (0 + 5e307) / 1e308 = 0.5.
    if (!std::isfinite(hi - lo))  // ends too far apart for their difference
        return std::clamp((value / 2 - lo / 2) / (hi / 2 - lo / 2), 0.0, 1.0);
    return std::clamp((value - lo) / (hi - lo), 0.0, 1.0);
}

namespace {
// The value num/den of the way from lo to hi, also where hi - lo leaves
// the double range.
double between(double lo, double hi, int num, int den)
{
    const double d = hi - lo;
    if (std::isfinite(d))
        return lo + d * num / den;
    // The weighted form never subtracts the ends, so it stays finite where d does not.
    const double t = double(num) / den;
    return lo * (1 - t) + hi * t;
}
}  // namespace

std::vector<double> gauge_scale_model::major_ticks() const
{
    std::vector<double> out;
    const double lo = scale_min(), hi = scale_max();
    if (major_ == 1)
        out.push_back(lo);
    // The last tick is hi itself, so rounding cannot leave it short. lo 0, hi 10 and three ticks
    // give 0, 5, 10; a count of 0 gives none.
    for (int i = 0; major_ >= 2 && i < major_; ++i)
        out.push_back(i == major_ - 1 ? hi : between(lo, hi, i, major_ - 1));
    return out;
}

std::vector<double> gauge_scale_model::minor_ticks() const
{
    std::vector<double> out;
    const auto major = major_ticks();
    // Each gap between majors is split into minor_ + 1 parts. Majors 0, 5, 10 with 4 minors give
    // 1, 2, 3, 4, 6, 7, 8, 9. With fewer than two majors there are none.
    for (std::size_t i = 0; i + 1 < major.size(); ++i)
        for (int k = 1; k <= minor_; ++k)
            out.push_back(between(major[i], major[i + 1], k, minor_ + 1));
    return out;
}

std::vector<scale_band> gauge_scale_model::bands() const
{
    // A band starts where the one before it ended: an end set below an
    // earlier one leaves its band empty instead of painting over the other.
    std::vector<scale_band> out;
    const double lo = scale_min(), hi = scale_max();
    double start = lo;
    for (int k = 1; k <= section_count_; ++k) {
        // Example: scale 0..100, three sections, ends 30 and 20. The bands are 0-30, then 30-30,
        // which is skipped, then 30-100 with the third colour.
        double end = k == section_count_ ? hi : std::clamp(ends_[k - 1], lo, hi);
        end = std::max(end, start);
        if (end > start)
            out.push_back({start, end, colours_[k - 1]});
        start = end;
    }
    return out;
}

linear_gauge_model::linear_gauge_model() = default;

angular_gauge_model::angular_gauge_model() = default;

void angular_gauge_model::setArcStartDegrees(double v)
{
    if (!std::isfinite(v))
        return trace_ignored(QString("ArcStartDegrees %1 ignored").arg(v));
    change(arc_start_, v);
}
void angular_gauge_model::setArcRangeDegrees(double v)
{
    if (!std::isfinite(v) || v <= 0 || v > 360)
        return trace_ignored(QString("ArcRangeDegrees %1 ignored").arg(v));
    change(arc_range_, v);
}
double angular_gauge_model::angle_of(double value) const
{
    // Angles fall from arc_start_ as the value rises: start 225 and range 270 put the scale bottom
    // at 225 and the top at -45.
    return arc_start_ - fraction(value) * arc_range_;
}

// ---- seven segments ----

seven_segment_model::seven_segment_model() : batched_model("seven segment: ")
{}
seven_segment_model::~seven_segment_model() = default;

QString seven_segment_model::display_text() const
{
    QString overflow(digits_, '-');
    if (!std::isfinite(value_) || std::fabs(value_) > 1e15)
        return overflow;
    QString text = precision_ == 0 ? QString::number(round_half_even(value_))
                                   : without_negative_zero(QString::number(value_, 'f', precision_));
    if (show_sign_ && !text.startsWith('-'))
        text.prepend('+');
    // Points take no cell of their own, so "-3.14" needs four cells and shows in five digits as "
    // -3.14". A prepended '+' does take a cell and can cause overflow.
    const int cells = int(text.size()) - int(text.count('.'));
    if (cells > digits_)
        return overflow;
    return QString(digits_ - cells, ' ') + text;
}

// ---- analog display ----

analog_display_model::analog_display_model() : batched_model("analog display: ")
{}
analog_display_model::~analog_display_model() = default;

QString analog_display_model::display_text() const
{
    // error_text_ replaces the value while an error is active, and also for values that are
    // non-finite or beyond 1e15.
    if (error_active_ || !std::isfinite(value_) || std::fabs(value_) > 1e15)
        return error_text_;
    QString text = without_negative_zero(QString::number(value_, 'f', precision_));
    if (!units_.isEmpty())
        text += ' ' + units_;
    return text;
}

// ---- LEDs ----

led_model::led_model(off_look look, bool active, std::uint32_t on)
    : batched_model("LED: "), look_(look), active_(active), on_colour_(on)
{}
led_model::~led_model() = default;

void led_model::setActive(bool v)
{
    if (v == active_)
        return;
    change(active_, v);
}
std::uint32_t led_model::InactiveColor() const
{
    // Colours up to 0xFFFFFF are used as set. Any larger off_colour_ falls back to the on colour,
    // kept as is or dimmed according to look_.
    if (off_colour_ <= 0xFFFFFF)
        return off_colour_;
    return look_ == off_look::keep ? on_colour_ : dimmed(on_colour_);
}
std::uint32_t led_model::shown_colour() const
{
    return active_ ? on_colour_ : InactiveColor();
}

}  // namespace lumetrix
