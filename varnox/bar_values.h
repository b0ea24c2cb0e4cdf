#pragma once
// The cylinder bar charts of a polar record: each cylinder's speed (from an
// "Angular Acceleration" record) or thermosignal (from an "Angular Signal"
// record) at its firing position, as a moving mean round that sample, with its
// difference from the engine's mean.
//
// How the bar windows use it:
//   Form_Load:      apply_plot_setup(plot, speed_plot_setup(header))   (or thermo_)
//   each record:    bar_values b = speed_bars(header, rec, settings);
//                   b.state drawn:   show_bars(plot, setup, b), Lbl_time = b.time_caption
//                   b.state cleared: show_bars too (no bars), Lbl_time = b.time_caption
//                   b.state failed:  nothing changes; trace b.failure
//   each drawing:   bar_labels l = bar_label_layout(header, speedbar_mode, 177 or 175);
//                   place and show Lbl_bar(i) where l.lbl_bar[i] is set, hide the
//                   others; Lbl_mtyp1/2 likewise.
#include "instruments/plot_model.h"
#include "varnox/display_list.h"
#include "varnox/log_header.h"
#include "varnox/log_record.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

struct bar_settings {
    std::int16_t speedbar_mode = 0;    // 0: engine geometric order; otherwise firing order
    std::int16_t zyl_speed_range = 1;  // half width of the moving mean, in samples
};

// One cycle's samples, rounded to whole numbers.
using sample_buffer = std::array<std::int32_t, 256>;

// The samples of the moving mean round idx: 2k + 1 samples, wrapping round
// the start of the cycle but not round its end (there idx alone).
std::vector<int> sample_window(int idx, int k);

// Speed in rpm of the mean period round idx; nullopt when that mean is <= 0.
std::optional<double> speed_at(const sample_buffer& periods, int idx, int k);
// The thermosignal round idx in percent of the reference t (a whole number).
double thermo_percent_at(const sample_buffer& thermo, int idx, int k, double t);

// The number of the cylinder a firing-order name stands for (cylconf 2:
// "A n" -> 2n - 1, "B n" -> 2n, else the leading number; cylconf 4: the name
// read as a number); nullopt when the name names no cylinder.
std::optional<double> cylinder_number(const QString& name, std::int16_t cylconf);

// Per bar (numzyl within 0..24): the cylinder's crank angle in degrees, in
// bar order (geometric when speedbar_mode is 0, else firing order).
std::vector<std::int64_t> cylinder_angles(const log_header& header, std::int16_t speedbar_mode);
// The sample of each bar; an angle beyond the cycle or negative is first
// brought into the cycle by whole cycles.
std::vector<int> bar_indexes(const log_header& header, std::int16_t speedbar_mode);

struct bar_values {
    enum class state {
        drawn,    // the bars below
        cleared,  // no bars for this record (fewer than 256 samples, a sample
                  // beyond 32 bits, no thermosignal reference): plot emptied
        failed,   // a sample that is not a number: nothing changes
    } result = state::drawn;
    QString failure;       // why, when not drawn
    QString time_caption;  // "Time: " and the record's time (drawn and cleared)
    sample_buffer samples{};
    std::vector<int> indexes;              // per bar
    std::vector<std::int64_t> absolute;    // per bar: the drawn bar (3000 / 200 at most)
    std::vector<std::int64_t> value;       // per bar: hundredfold speed / percentage
    std::vector<std::int64_t> difference;  // per bar
    std::int64_t mean = 0;                 // hundredfold engine speed / mean percentage
};

bar_values speed_bars(const log_header& header, const log_record& rec, const bar_settings& settings);
// t comes from the header (thermo_reference); an alarmlevel outside 0..5 gives no bars.
bar_values thermo_bars(const log_header& header, const log_record& rec, const bar_settings& settings);

// The plot set-up of the two windows as data.
struct bar_axis_setup {
    QString name;
    double min = 0, span = 0, increment = 0;
    std::uint32_t colour = 0;
    QString title;
};
struct bar_channel_setup {
    std::uint32_t colour = 0;
    QString title;
    QString y_axis_name;
};
struct bar_plot_setup {
    QString title;
    double x_min = 0, x_span = 1;
    bar_axis_setup y0, y1;
    bar_channel_setup absolute, difference;
};
bar_plot_setup speed_plot_setup(const log_header& header);  // y range from overspeed
bar_plot_setup thermo_plot_setup(const log_header& header);

// Form_Load's set-up: title, axes, two bar channels, the second y axis.
void apply_plot_setup(plot_model& plot, const bar_plot_setup& setup);
// One drawing: the x span and first y axis again (they follow the log), the
// plot cleared, then both channels' bars (none unless state drawn).
void show_bars(plot_model& plot, const bar_plot_setup& setup, const bar_values& bars);

// Bar labels of a window: Lbl_bar(i) at the given places (the others hidden)
// and the engine texts Lbl_mtyp1 / Lbl_mtyp2 (hidden when not set).
struct bar_labels {
    std::array<std::optional<label_place>, 24> lbl_bar;
    std::optional<label_place> mtyp1, mtyp2;
};
constexpr double speed_label_span = 177;   // frmbarpic
constexpr double thermo_label_span = 175;  // Frmbarpic2
bar_labels bar_label_layout(const log_header& header, std::int16_t speedbar_mode, double label_span,
                            double lbl_zyl_top = 116.4);

}  // namespace lumetrix
