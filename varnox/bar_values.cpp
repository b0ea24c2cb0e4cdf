/*
 * Turns one polar record into cylinder bars, plus plot and label settings. fill_samples reads the
 * record's first 256 samples, and bar_indexes places each cylinder's firing angle on one of those
 * samples. speed_bars or thermo_bars then take a moving mean at that sample and its difference
 * from the mean over the whole cycle. The set-up builders return plain data that apply_plot_setup
 * applies once, creating the two channels that show_bars fills for each record; bar_label_layout
 * places the captions independently of the values.
 */
#include "varnox/bar_values.h"

#include "platform/number_text.h"
#include "varnox/polar_picture.h"
#include "varnox/value_text.h"

#include <algorithm>
#include <cmath>

namespace lumetrix {

namespace {

// The speed of a period count: 60 s over the period of one revolution
// (256 encoder steps of 0.333 microseconds each); per_minute 6000 gives the
// hundredfold speed in one division.
double rpm(std::int64_t period, double per_minute = 60)
{
    // One revolution lasts period × 256 × 3.33e-7 s, with the product formed in 64 bits. Period
    // 1000 gives 0.0852 s, so 703.8 rpm, or 70384 with per_minute 6000.
    return per_minute / (static_cast<double>(period * 256) * 3.33e-7);
}

// Moving means wider than a cycle have no meaning; the settings keep 1..20.
int half_width(int k)
{
    // 127 is the widest half width that fits the cycle: 2 × 127 + 1 = 255 samples.
    return std::clamp(k, 0, 127);
}

// A sample's thermosignal in percent of t, not yet rounded.
double thermo_percent(std::int32_t sample, double t)
{
    // The sample minus 479, as a percentage of t and without sign: sample 579 with t = 50 gives
    // 200.
    return std::abs(static_cast<double>((std::int64_t(sample) - 479) * 100) / t);
}

// Fills the buffer from the record's first 256 samples; false with the state
// and reason set in out when the record gives no bars.
bool fill_samples(const log_record& rec, bar_values& out)
{
    // The caption is set before any check, so cleared and failed results also carry the time.
    const QString time = QString::fromLatin1(rec.time.data(), qsizetype(rec.time.size()));
    out.time_caption = QStringLiteral("Time: ") + time;
    if (rec.values.size() < 256) {
        out.result = bar_values::state::cleared;
        out.failure = QStringLiteral("fewer than 256 samples");
        return false;
    }
    // Samples past the 256th are ignored. A text that is not a number fails the record; a number
    // too large for int32 only clears it.
    for (std::size_t i = 0; i < 256; ++i) {
        const std::optional<double> value = text_number(std::string_view(rec.values[i]));
        if (!value) {
            out.result = bar_values::state::failed;
            out.failure = QStringLiteral("sample %1 is not a number").arg(i + 1);
            return false;
        }
        const std::optional<std::int32_t> whole = to_int32(*value);
        if (!whole) {
            out.result = bar_values::state::cleared;
            out.failure = QStringLiteral("sample %1 does not fit in 32 bits").arg(i + 1);
            return false;
        }
        out.samples[i] = *whole;
    }
    return true;
}

// One zero entry per bar, in the order and at the samples of the settings.
void start_bars(const log_header& header, const bar_settings& settings, bar_values& out)
{
    // The three per-bar vectors all get the length of indexes and start at 0, so a bar skipped
    // later draws as zero.
    out.indexes = bar_indexes(header, settings.speedbar_mode);
    const std::size_t bars = out.indexes.size();
    out.absolute.assign(bars, 0);
    out.value.assign(bars, 0);
    out.difference.assign(bars, 0);
}

}  // namespace

std::vector<int> sample_window(int idx, int k)
{
    k = half_width(k);
    std::vector<int> window;
    // Three cases. idx = 10, k = 2 gives 8..12. idx = 1, k = 3 wraps to 254, 255, 0..4, seven
    // samples. idx = 254, k = 3 runs past the end and gives 254 alone.
    if (idx - k >= 0 && idx + k <= 255) {
        for (int j = idx - k; j <= idx + k; ++j)
            window.push_back(j);
    } else if (idx - k < 0) {
        for (int j = idx - k + 256; j <= 255; ++j)
            window.push_back(j);
        for (int j = 0; j <= idx + k; ++j)
            window.push_back(j);
    } else {
        window.push_back(idx);
    }
    return window;
}

std::optional<double> speed_at(const sample_buffer& periods, int idx, int k)
{
    const std::vector<int> window = sample_window(idx, k);
    std::int64_t period;
    // A single sample is used as it is, without the rounding a mean gets.
    if (window.size() == 1) {
        period = periods[std::size_t(idx)];
    } else {
        // Summed in 64 bits, so 255 periods of any int32 size cannot overflow; the mean is then
        // rounded half to even.
        std::int64_t sum = 0;
        for (int j : window)
            sum += periods[std::size_t(j)];
        period = round_half_even(static_cast<double>(sum) / static_cast<double>(window.size()));
    }
    if (period <= 0)
        return std::nullopt;
    return rpm(period);
}

double thermo_percent_at(const sample_buffer& thermo, int idx, int k, double t)
{
    const std::vector<int> window = sample_window(idx, k);
    // Each sample's percentage is rounded before the mean, and the mean is rounded again: 10.4,
    // 10.6 and 11.5 give 10, 11 and 12, and a mean of 11.
    if (window.size() == 1)
        return static_cast<double>(round_half_even(thermo_percent(thermo[std::size_t(idx)], t)));
    double sum = 0;
    for (int j : window)
        sum += static_cast<double>(round_half_even(thermo_percent(thermo[std::size_t(j)], t)));
    return static_cast<double>(round_half_even(sum / static_cast<double>(window.size())));
}

std::optional<double> cylinder_number(const QString& name, std::int16_t cylconf)
{
    if (cylconf == 2) {
        double number;
        // Bank names: A3 gives 5 and B3 gives 6. Any other name falls back to its leading number,
        // and every result is rounded half to even.
        if (name.startsWith(QLatin1Char('A')))
            number = 2 * leading_number(name.mid(1)) - 1;
        else if (name.startsWith(QLatin1Char('B')))
            number = 2 * leading_number(name.mid(1));
        else
            number = leading_number(name);
        return static_cast<double>(round_half_even(number));
    }
    if (cylconf == 4)
        return text_number(name);
    // Any other cylconf gives no cylinder numbers, so in geometric order every bar sits at angle
    // 0.
    return std::nullopt;
}

std::vector<std::int64_t> cylinder_angles(const log_header& header, std::int16_t speedbar_mode)
{
    const int nz = drawn_cylinders(header.numzyl);
    std::vector<std::int64_t> firing_sum(std::size_t(nz), 0);
    std::int64_t sum = 0;
    // Running sum of firing angles, in firing order: angles 0, 120, 120 give 0, 120, 240.
    for (int i = 0; i < nz; ++i)
        firing_sum[std::size_t(i)] = sum += header.firingangle[std::size_t(i)];
    if (speedbar_mode != 0)
        return firing_sum;

    std::vector<std::optional<double>> numbers(static_cast<std::size_t>(nz));
    for (int i = 0; i < nz; ++i)
        numbers[std::size_t(i)] = cylinder_number(header.firingorder[std::size_t(i)], header.cylconf);
    std::vector<std::int64_t> angles(std::size_t(nz), 0);
    // Reorders by cylinder number: firing order 1, 3, 2 with sums 0, 120, 240 gives 0, 240, 120. A
    // number no entry names keeps 0, a number named twice keeps the later entry, and numbers
    // outside 1..nz are dropped.
    for (int c = 1; c <= nz; ++c)
        for (int i = 0; i < nz; ++i)
            if (numbers[std::size_t(i)] && *numbers[std::size_t(i)] == c)
                angles[std::size_t(c - 1)] = firing_sum[std::size_t(i)];
    return angles;
}

std::vector<int> bar_indexes(const log_header& header, std::int16_t speedbar_mode)
{
    const std::int64_t cycle = header.enginetype == 4 ? 720 : 360;
    std::vector<int> indexes;
    for (std::int64_t angle : cylinder_angles(header, speedbar_mode)) {
        // An angle of exactly one cycle is kept and maps to sample 255; -90 on a 360-degree cycle
        // becomes 270.
        if (angle < 0 || angle > cycle)
            angle = (angle % cycle + cycle) % cycle;
        // Scales 0..cycle onto 0..255: 240 of 360 gives 170.
        indexes.push_back(static_cast<int>(round_half_even(static_cast<double>(angle * 255) / double(cycle))));
    }
    return indexes;
}

bar_values speed_bars(const log_header& header, const log_record& rec, const bar_settings& settings)
{
    bar_values out;
    if (!fill_samples(rec, out))
        return out;
    start_bars(header, settings, out);
    const std::size_t bars = out.indexes.size();
    std::vector<bool> has_speed(bars, false);
    for (std::size_t c = 0; c < bars; ++c) {
        const std::optional<double> s = speed_at(out.samples, out.indexes[c], settings.zyl_speed_range);
        if (!s)
            continue;  // no speed: bar and difference stay 0
        has_speed[c] = true;
        out.absolute[c] = *s > 3000 ? 3000 : round_half_even(*s);
        // The difference follows the real speed, also above the bar's cap.
        out.value[c] = round_half_even(*s * 100);
    }
    std::int64_t sum = 0;
    for (std::int32_t p : out.samples)
        sum += p;
    // The engine's mean comes from the mean period of all 256 samples, not from the mean of the
    // bar speeds.
    const std::int64_t mean_period = round_half_even(static_cast<double>(sum) / 256);
    // The result stays drawn, so the bars set above are still shown.
    if (mean_period <= 0)
        return out;  // no engine speed: every difference 0
    out.mean = round_half_even(rpm(mean_period, 6000));
    // Converts hundredths back to rpm: value 70384 against mean 70000 gives 3.84, stored as 4.
    for (std::size_t c = 0; c < bars; ++c)
        if (has_speed[c])
            out.difference[c] = round_half_even(static_cast<double>(out.value[c] - out.mean) / 100);
    return out;
}

bar_values thermo_bars(const log_header& header, const log_record& rec, const bar_settings& settings)
{
    bar_values out;
    if (!fill_samples(rec, out))
        return out;
    const std::optional<double> t = thermo_reference(header);
    if (!t) {
        out.result = bar_values::state::cleared;
        out.failure = QStringLiteral("alarmlevel %1 has no alarm table value").arg(header.alarmlevel);
        return out;
    }
    start_bars(header, settings, out);
    const std::size_t bars = out.indexes.size();
    for (std::size_t c = 0; c < bars; ++c) {
        const double v = thermo_percent_at(out.samples, out.indexes[c], settings.zyl_speed_range, *t);
        // v is already a whole number, so the cast loses nothing. The bar is capped at 200
        // percent, while value and difference keep the full figure.
        out.value[c] = static_cast<std::int64_t>(v);
        out.absolute[c] = v > 200 ? 200 : out.value[c];
    }
    double total = 0;
    // This mean rounds the running total after every sample, unlike the per-bar means, which round
    // each sample first.
    for (std::int32_t b : out.samples)
        total = static_cast<double>(round_half_even(total + thermo_percent(b, *t)));
    out.mean = round_half_even(total / 256);
    // Unlike speed_bars, every bar gets a difference here; none are skipped.
    for (std::size_t c = 0; c < bars; ++c)
        out.difference[c] = out.value[c] - out.mean;
    return out;
}

namespace {

// The two windows differ in their texts, the absolute bars' colour and the
// first y axis' range.
bar_plot_setup plot_setup(const log_header& header, const char* title, std::uint32_t colour, const char* y0_title,
                          const char* absolute_title, const char* y1_title, const char* difference_title)
{
    bar_plot_setup s;
    s.title = QString::fromLatin1(title);
    s.x_min = 0;
    // One x unit per bar plus one, so bars at x = 1..nz leave a unit of margin on each side.
    s.x_span = drawn_cylinders(header.numzyl) + 1;
    s.y0 = {QString(), 0, 0, 0, colour, QString::fromLatin1(y0_title)};
    s.absolute = {colour, QString::fromLatin1(absolute_title), QString()};
    // The second axis is fixed at -60..20. The difference channel finds it by the name diffspeed;
    // the absolute channel is given no axis name.
    s.y1 = {QStringLiteral("diffspeed"), -60, 80, 0, 0xC000C0, QString::fromLatin1(y1_title)};
    s.difference = {0xC000C0, QString::fromLatin1(difference_title), QStringLiteral("diffspeed")};
    return s;
}

}  // namespace

bar_plot_setup speed_plot_setup(const log_header& header)
{
    bar_plot_setup s = plot_setup(header, "Cylinder speed difference diagram", 0xFF0000, "RPM", "Speed absolut", "RPM",
                                  "Speed relative");
    const int overspeed = header.overspeed;
    // The first y axis' span grows with overspeed: overspeed 300 gives 0..800 in steps of 100.
    if (overspeed < 120)
        s.y0.span = 160, s.y0.increment = 20;
    else if (overspeed < 400)
        s.y0.span = 800, s.y0.increment = 100;
    else if (overspeed < 1400)
        s.y0.span = 2400, s.y0.increment = 300;
    else
        s.y0.span = 8000, s.y0.increment = 1000;
    return s;
}

bar_plot_setup thermo_plot_setup(const log_header& header)
{
    bar_plot_setup s =
        plot_setup(header, "Cylinder thermosignal difference diagram", 0x0000FF, "Thermosignal in % Alarmlevel",
                   "Signal absolut", "Thermosignal difference in % to meanvalue", "Signal difference");
    // Fixed at 0..400 in steps of 20, whatever the header holds.
    s.y0.span = 400, s.y0.increment = 20;
    return s;
}

namespace {

// Used both by the set-up and by every drawing, so each drawing applies the ranges of the setup it
// is given again.
void apply_axis_range(plot_model& plot, const bar_plot_setup& setup)
{
    plot.XAxis(0)->setMin(setup.x_min);
    plot.XAxis(0)->setSpan(setup.x_span);
    plot.YAxis(0)->setMin(setup.y0.min);
    plot.YAxis(0)->setSpan(setup.y0.span);
    plot.YAxis(0)->setDesiredIncrement(setup.y0.increment);
}

void apply_axis_look(plot_axis* axis, const bar_axis_setup& setup)
{
    axis->setAxisColors(setup.colour);
    axis->setTitle(setup.title);
    axis->setTitleShow(true);
}

void apply_channel(plot_channel* channel, const bar_channel_setup& setup)
{
    channel->setBarEnabled(true);
    channel->setColor(setup.colour);
    channel->setTitleText(setup.title);
    if (!setup.y_axis_name.isEmpty())
        channel->setYAxisName(setup.y_axis_name);
}

}  // namespace

void apply_plot_setup(plot_model& plot, const bar_plot_setup& setup)
{
    plot.BeginUpdate();
    plot.setBackGroundColor(0xC0C0C0);
    plot.setLegendVisible(true);
    plot.XAxis(0)->setVisible(false);
    plot.setTitleText(setup.title);
    apply_axis_range(plot, setup);
    apply_axis_look(plot.YAxis(0), setup.y0);
    // Channels are rebuilt on every set-up, so channel 0 holds the absolute bars and channel 1 the
    // differences, which are the two that show_bars fills.
    plot.RemoveAllChannels();
    plot.AddChannel();
    plot.AddChannel();
    apply_channel(plot.Channel(0), setup.absolute);
    // A second set-up of the same plot reuses its second axis.
    if (plot.YAxisCount() < 2)
        plot.AddYAxis();
    plot_axis* y1 = plot.YAxis(1);
    y1->setName(setup.y1.name);
    y1->setMin(setup.y1.min);
    y1->setSpan(setup.y1.span);
    apply_axis_look(y1, setup.y1);
    apply_channel(plot.Channel(1), setup.difference);
    plot.EndUpdate();
}

void show_bars(plot_model& plot, const bar_plot_setup& setup, const bar_values& bars)
{
    plot.BeginUpdate();
    apply_axis_range(plot, setup);
    // Data is cleared in every state, so a cleared result leaves an empty plot. The point index
    // that AddXY returns is passed to setBarWidth.
    plot.ClearAllData();
    if (bars.result == bar_values::state::drawn) {
        for (std::size_t c = 0; c < bars.absolute.size(); ++c) {
            const double x = double(c + 1);
            plot.Channel(0)->setBarWidth(plot.Channel(0)->AddXY(x, double(bars.absolute[c])), 0.5);
            plot.Channel(1)->setBarWidth(plot.Channel(1)->AddXY(x, double(bars.difference[c])), 0.5);
        }
    }
    plot.EndUpdate();
}

bar_labels bar_label_layout(const log_header& header, std::int16_t speedbar_mode, double label_span, double lbl_zyl_top)
{
    bar_labels out;
    const int nz = drawn_cylinders(header.numzyl);
    const double top = static_cast<double>(round_half_even(lbl_zyl_top));
    // Each bar gets half a slot. With 6 cylinders and span 177 the step is 177 / 14 = 12.64, so
    // bar 1 sits at round(25.29 + 38) = 63.
    const double step = label_span / ((nz + 1) * 2);
    std::array<QString, 25> captions;
    // Captions are the firing-order names when speedbar_mode is set. Otherwise they are bank pairs
    // A1, B1, A2, ... when cylconf is not 4 and the first name starts with A, and plain numbers
    // 1..nz in any other case.
    if (speedbar_mode != 0) {
        for (int i = 1; i <= nz; ++i)
            captions[std::size_t(i - 1)] = header.firingorder[std::size_t(i - 1)];
    } else if (header.cylconf != 4 && header.firingorder[0].startsWith(QLatin1Char('A'))) {
        // Bank pairs; with an odd count the last "B" falls on no bar.
        for (int i = 1, m = 1; i <= nz; i += 2, ++m) {
            captions[std::size_t(i - 1)] = QStringLiteral("A") + number_text(m);
            captions[std::size_t(i)] = QStringLiteral("B") + number_text(m);
        }
    } else {
        for (int i = 1; i <= nz; ++i)
            captions[std::size_t(i - 1)] = number_text(i);
    }
    for (int i = 1; i <= nz; ++i)
        out.lbl_bar[std::size_t(i - 1)] =
            label_place{captions[std::size_t(i - 1)], static_cast<double>(round_half_even(2 * i * step + 38)), top};

    // Engine types other than 2 and 4 leave mtyp1 unset, so that label stays hidden.
    if (header.enginetype == 2)
        out.mtyp1 = label_place{QStringLiteral("2 stroke engine"), 2, 122};
    else if (header.enginetype == 4)
        out.mtyp1 = label_place{QStringLiteral("4 stroke engine"), 2, 122};
    const QString cylinders = cylinders_text(header);
    if (!cylinders.isEmpty())
        out.mtyp2 = label_place{cylinders, 23, 122};
    return out;
}

}  // namespace lumetrix
