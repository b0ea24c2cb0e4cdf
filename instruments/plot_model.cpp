/*
 * Turns the plot's raw settings into what a painter needs, and owns its axes and channels. Setters
 * pass through the owning batched_model, so changes reach its listeners and non-finite input is
 * traced and dropped. An axis turns any Min and Span into ends with low() < high(). It then picks
 * a major step and walks it to build capped lists of major and minor ticks. Channels and axes live
 * in deques of unique_ptr, and a missing index gets a fresh scratch object bound to an owner
 * nobody hears.
 */
#include "instruments/plot_model.h"

#include "platform/debug_trace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumetrix {

namespace {
constexpr int max_points_per_channel = 1000000;
constexpr int max_axis_ticks = 100;

// 1, 2 or 5 times a power of ten, near span / 5.
double nice_step(double span)
{
    // Example: span 100 gives raw 20, mag 10 and f 2, so a step of 20; span 37 gives raw 7.4, mag
    // 1 and f 7.4, so a step of 5.
    const double raw = span / 5.0;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / mag;
    return (f < 1.5 ? 1.0 : f < 3.5 ? 2.0 : f < 7.5 ? 5.0 : 10.0) * mag;
}
}  // namespace

// ---- axis ----

plot_axis::plot_axis(batched_model& owner, const QString& name) : owner_(&owner), name_(name)
{}

void plot_axis::setMin(double v)
{
    if (owner_->finite_or_trace(v, "axis Min"))
        owner_->change(min_, v);
}
void plot_axis::setSpan(double v)
{
    if (owner_->finite_or_trace(v, "axis Span"))
        owner_->change(span_, v);
}

namespace {
// Axis ends kept well inside the double range, so that their difference,
// the tick step and every tick stay finite.
constexpr double axis_reach = std::numeric_limits<double>::max() / 4;
}  // namespace

double plot_axis::low() const
{
    // A negative span runs the axis down from Min: Min 10 with Span -4 gives ends 6 and 10.
    const double lo = span_ >= 0 ? min_ : min_ + span_;
    // Room above for the smallest span high() may add.
    return std::clamp(lo, -axis_reach, axis_reach * (1 - 1e-9));
}

double plot_axis::high() const
{
    const double lo = low();
    const double hi = std::min(lo + std::fabs(span_), axis_reach);
    // A span no larger than 1e-12 times max(1, |lo|) counts as none. Span 0 at Min 0 then gives
    // ends 0 and 1, and at Min 1e12 gives 1e12 and 1e12 + 1000.
    if (hi - lo > 1e-12 * std::max(1.0, std::fabs(lo)))
        return hi;
    // No usable span: one unit, or as little as such large numbers still tell apart.
    return lo + std::max(1.0, std::fabs(lo) * 1e-9);
}

double plot_axis::major_step() const
{
    const double span = high() - low();
    // The wished increment wins only if it makes at most 100 steps. Span 100 with increment 0.5
    // would make 200, so nice_step's 20 is used.
    if (increment_ > 0 && span / increment_ <= max_axis_ticks)
        return increment_;
    return nice_step(span);
}

std::vector<double> plot_axis::major_ticks() const
{
    std::vector<double> out;
    const double lo = low(), hi = high(), step = major_step();
    const double eps = step * 1e-9;
    // Starts at the first multiple of step not below lo, with a billionth of a step of slack, and
    // runs up to hi, at most 101 values. Ends 0 and 100 with step 20 give 0, 20, 40, 60, 80 and
    // 100.
    for (double k = std::ceil((lo - eps) / step); out.size() <= std::size_t(max_axis_ticks); k += 1) {
        const double v = k * step;
        if (v > hi + eps)
            break;
        // A tick within rounding of zero becomes exactly 0, so its label does not read as a tiny
        // negative number.
        out.push_back(std::fabs(v) < eps ? 0.0 : v);
    }
    return out;
}

std::vector<double> plot_axis::minor_ticks() const
{
    std::vector<double> out;
    if (minor_ <= 0)
        return out;
    const double lo = low(), hi = high(), step = major_step();
    if (!(step > 0) || !std::isfinite(step))
        return out;
    // Starting at or below lo lets the minor ticks between lo and the first major tick show.
    const double first = std::floor(lo / step) * step;
    // Counted steps: an addition too small to move base must not loop forever.
    int steps = 0;
    // Step 20 with one minor tick puts one at base + 10 in each step; it is kept only strictly
    // inside lo..hi.
    for (double base = first; base <= hi && steps <= max_axis_ticks + 1 && out.size() < 4000; base += step, ++steps)
        for (int k = 1; k <= minor_; ++k) {
            const double v = base + step * k / (minor_ + 1);
            if (v > lo && v < hi)
                out.push_back(v);
        }
    return out;
}

// ---- channel ----

plot_channel::plot_channel(batched_model& owner) : owner_(&owner)
{}

int plot_channel::AddXY(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        owner_->trace_ignored(QString("AddXY (%1, %2) ignored").arg(x).arg(y));
        return -1;
    }
    if (points_.size() >= std::size_t(max_points_per_channel)) {
        owner_->trace_ignored(QString("AddXY: channel full at %1 points").arg(max_points_per_channel));
        return -1;
    }
    points_.push_back({x, y, 0.5});
    owner_->notify();
    return int(points_.size()) - 1;
}

void plot_channel::setBarWidth(int point, double width)
{
    // A zero width is accepted; negative or non-finite widths and unknown points are traced and
    // ignored.
    if (point < 0 || point >= Count() || !std::isfinite(width) || width < 0) {
        owner_->trace_ignored(QString("BarWidth of point %1 (%2) ignored").arg(point).arg(width));
        return;
    }
    owner_->change(points_[std::size_t(point)].bar_width, width);
}

double plot_channel::BarWidth(int point) const
{
    return point >= 0 && point < Count() ? points_[std::size_t(point)].bar_width : 0.0;
}

void plot_channel::clear_points()
{
    // No notify here: ClearAllData notifies once after clearing every channel.
    points_.clear();
}

// ---- plot ----

plot_model::plot_model() : batched_model("plot: "), scratch_channel_(scratch_owner_), scratch_axis_(scratch_owner_)
{
    // From here on one x axis and one y axis always exist, which x_axis() and y_axis(0) rely on.
    x_axes_.push_back(std::make_unique<plot_axis>(*this, "X-Axis 1"));
    y_axes_.push_back(std::make_unique<plot_axis>(*this, "Y-Axis 1"));
}

plot_model::~plot_model() = default;

int plot_model::AddChannel()
{
    channels_.push_back(std::make_unique<plot_channel>(*this));
    notify();
    return int(channels_.size()) - 1;
}

int plot_model::AddYAxis()
{
    y_axes_.push_back(std::make_unique<plot_axis>(*this, QString("Y-Axis %1").arg(y_axes_.size() + 1)));
    notify();
    return int(y_axes_.size()) - 1;
}

void plot_model::RemoveAllChannels()
{
    channels_.clear();
    notify();
}

void plot_model::ClearAllData()
{
    for (auto& c : channels_)
        c->clear_points();
    notify();
}

plot_channel* plot_model::Channel(int i)
{
    if (i >= 0 && i < ChannelCount())
        return channels_[std::size_t(i)].get();
    trace_ignored(QString("channel %1 does not exist").arg(i));
    // Reset on each miss, so settings made through an earlier bad index do not carry over.
    scratch_channel_ = plot_channel(scratch_owner_);
    return &scratch_channel_;
}

plot_axis* plot_model::XAxis(int i)
{
    if (i >= 0 && i < int(x_axes_.size()))
        return x_axes_[std::size_t(i)].get();
    trace_ignored(QString("x axis %1 does not exist").arg(i));
    scratch_axis_ = plot_axis(scratch_owner_);
    return &scratch_axis_;
}

plot_axis* plot_model::YAxis(int i)
{
    if (i >= 0 && i < YAxisCount())
        return y_axes_[std::size_t(i)].get();
    trace_ignored(QString("y axis %1 does not exist").arg(i));
    scratch_axis_ = plot_axis(scratch_owner_);
    return &scratch_axis_;
}

const plot_channel* plot_model::channel_at(int i) const
{
    return i >= 0 && i < ChannelCount() ? channels_[std::size_t(i)].get() : nullptr;
}

int plot_model::y_axis_of(int channel) const
{
    const plot_channel* c = channel_at(channel);
    // No name, or a name no axis has, means axis 0. Names match ignoring case, so "y-axis 2" finds
    // the axis AddYAxis named "Y-Axis 2".
    if (!c || c->YAxisName().isEmpty())
        return 0;
    for (int i = 0; i < YAxisCount(); ++i)
        if (y_axes_[std::size_t(i)]->Name().compare(c->YAxisName(), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

}  // namespace lumetrix
