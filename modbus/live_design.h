#pragma once
// The one design of the two live windows, free of widgets: what differs per
// system (block size, count key, captions, sizes, capacities) as a table of
// constants, the control-array index maths, the time resolutions, the
// settings rules and the chart channels that the sensor and quantity boxes
// show. What changes while the program runs is in modbus_state.h.
#include "modbus/modbus_state.h"
#include "sensorlogs/gauge_scales.h"
#include "sensorlogs/show_none_captions.h"
#include "sensorlogs/viewer_design.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

// ---- per-system design ----

struct live_design {
    const char* window_caption;       // also the big title label
    const char* tab_prefix;           // "Varnox " + slot number
    int block_size;                   // registers per unit / system
    const QString* count_key;         // settings key of the count
    int sample_capacity;              // rows of each slot's chart ring
    const char* x_format;             // the charts' date-time labels
    int client_width, client_height;  // twips
    int title_width;                  // the big title label, twips
    const char* setup_caption;
    int setup_width, setup_height;  // twips
    // The relay LEDs: Alarm, Prealarm and Ready captions, and the Prealarm
    // LED's colour when off (both alarm LEDs light red).
    std::array<const char*, 3> relay_captions;
    std::uint32_t prealarm_off_colour;
};
inline constexpr std::uint32_t relay_alarm_colour = 0xFF;

extern const live_design varnox_live_design;
extern const live_design rudlex_live_design;

inline constexpr int live_refresh_ms = 500;
inline constexpr std::uint32_t live_title_colour = 0x80;
inline constexpr std::uint32_t live_back_colour = 0xFFFFFF;
inline constexpr int live_count_min = 1;
inline constexpr int live_count_max = live_slots;
inline const QString not_installed_text = QStringLiteral("not installed");
inline const QString time_resolution_caption = QStringLiteral("Time Resolution");
inline const QString setup_count_label = QStringLiteral("Number of connected  systems");
inline const QString store_caption = QStringLiteral("Store");

// "Varnox 1" .. for installed slots (slot < installed count), else "not installed".
QString slot_caption(const live_design& design, int slot, int installed);
// The first register of a slot's block from the system's base.
std::int32_t block_start(const live_design& design, std::int32_t base, int slot);

// The slots a tick serves with the count as it stands (never beyond the six
// tabs): every one below the count, and of those the ones some load of this
// run installed get their block copied and shown.
int counted_slots(std::int16_t count);
std::vector<int> refreshed_slots(std::int16_t count, const std::array<bool, live_slots>& enabled);

// ---- time resolution ----

extern const std::array<const char*, 4> resolution_captions;  // "2 min" .. "24 h"
// The visible span in days for a label's caption; 0 for any other caption.
double resolution_span(const QString& caption);

// ---- settings ----

// The count from its key: a missing, empty, non-numeric or 0 value gives 1
// and " 1" is written back; above 6 reads 6, below 0 reads 1 (the key is left
// as stored).
std::int16_t read_live_count(const QString& key);
// "Store" in a setup dialog: " 3".
void store_live_count(const QString& key, std::int16_t count);
// th_sel of unit number 1..6 from its "th_dig_val n" key.
std::int16_t read_th_sel(int unit_number);
// A double-click on the thermo label: 1 becomes 0, anything else 1; written at once.
std::int16_t toggle_th_sel(std::int16_t current, int unit_number);

// ---- Varnox ----

struct varnox_channel_design {
    const char* title;
    std::uint32_t colour;
};
// Chart channels 0..5 as created at load.
extern const std::array<varnox_channel_design, 6> varnox_channels;
inline const QString rpm_channel_title = QStringLiteral("RPM /25");  // channel 1 from the first tick on

// The "&XY-Chart" entries in the order the load hides their channels.
struct varnox_xy_entry {
    int channel;
    const QString* key;
    bool varnox_live_state::*flag;
    const char* entry_name;  // menu entry name
    const char* caption;
};
extern const std::array<varnox_xy_entry, 4> varnox_xy_entries;
// The entry's flag read into the state at load: shown when its key reads
// other than 0 (a missing key reads 0, hidden).
bool read_xy_flag(const varnox_xy_entry& entry, varnox_live_state& state);
// A click on the entry: checked -> hidden (" 0"), else shown (" 1"); flag and
// key written at once. Returns the new flag (shown: entry checked).
bool toggle_xy_flag(const varnox_xy_entry& entry, bool checked, varnox_live_state& state);

struct thermo_look {
    std::uint32_t segment_colour;
    std::uint32_t pointer_colour;
    QString label;  // Label4 and Label5
};
thermo_look thermo_look_of(std::int16_t th_sel);

// Colours of a slot that is not installed: the digits' off colours and the
// thermovoltage display's dark green.
inline constexpr std::uint32_t varnox_speed_digits_off = 0x800000;
inline constexpr std::uint32_t varnox_thermo_digits_off = 0x55;
inline constexpr std::uint32_t varnox_t_mv_off = 0x4000;

// ---- Rudlex ----

// The channel of sensor index i (0..15) and chart offset c (0..8).
constexpr int rudlex_channel(int i, int c)
{
    return 9 * i + c;
}
// "Value  11" .. "Value  169".
QString rudlex_channel_title(int i, int c);
struct live_line_look {
    int style;
    int width;
    bool operator==(const live_line_look&) const = default;
};
live_line_look rudlex_channel_line(int c);
// The gauges' design pointer colours and the sensor colours are the viewer's:
// rudlex_sensor_colours.
static_assert(rudlex_sensor_colours.size() == live_sensors);
inline constexpr int rudlex_first_gauge_option = 2;  // "Reference /10" at load

// A control of a per-slot array: which slot and which item of that slot.
struct slot_item {
    int slot;
    int item;
    bool operator==(const slot_item&) const = default;
};
// CheckShow, iLinearGaugeX1, TextGauge, iLedRectangleX1: 16 n + i.
std::optional<slot_item> sensor_control(int index);
constexpr int sensor_control_index(int slot, int i)
{
    return 16 * slot + i;
}
// CheckChartDisplay (item c) and OptionDisplayGauge (item k): 9 n + item.
std::optional<slot_item> quantity_control(int index);
constexpr int quantity_control_index(int slot, int item)
{
    return 9 * slot + item;
}
// OptionScaleChart, 1..18: 3 n + j + 1.
std::optional<slot_item> chart_scale_option(int index);
// OptionScaleGauge, 0..17: 3 n + j.
std::optional<slot_item> gauge_scale_option(int index);

struct live_chart_scale {
    const char* caption;
    double min, max;
    int major, minor;
};
constexpr live_chart_scale live_chart_scale_of(const rudlex_scale& s)
{
    return {s.caption, 0, s.max, s.major, s.minor};
}
// The one way the live window's scales differ from the viewer's: its first
// chart scale runs from -5.
inline constexpr live_chart_scale live_first_chart_scale = {"  -5......10", -5, 10, 10, 4};
inline constexpr std::array<live_chart_scale, 3> live_chart_scales = {
    live_first_chart_scale, live_chart_scale_of(rudlex_scales[1]), live_chart_scale_of(rudlex_scales[2])};
// The gauge scales are the viewer's.
using live_gauge_scale = rudlex_scale;
inline constexpr const std::array<live_gauge_scale, 3>& live_gauge_scales = rudlex_scales;

// The COT frame of a slot: both plots and, below each, its range and value
// labels (twips in the frame). The frame is narrower than the viewer's, so
// the value labels take three lines.
inline constexpr design_rect live_cot_frame = {60, 60, 6840, 9240};
inline constexpr design_rect live_cot_plot = {120, 240, 6600, 3630};
inline constexpr design_rect live_diff_plot = {120, 4620, 6600, 3630};
inline constexpr cot_label_boxes live_cot_labels = {
    {120, 3930, 1035, 255}, {1155, 3930, 5565, 645}, {120, 8310, 1035, 255}, {1155, 8310, 5565, 645}};

// Enlarge / reduce a slot's chart. The enlarged chart pushes the row of
// frames beneath it (relay LEDs, displayed values, y-axis scale, name and
// picture) down by as much as it grows, and the sensor frame gives up the
// room below its button, so nothing lies under the chart. Twips in Frame1.
struct zoom_look {
    int chart_height;
    const char* caption;
    int rows_top;          // Frame_relais, Frame7 and Frame8
    int sensor_frame_top;  // Frame5
    int sensor_frame_height;
    int show_none_top;  // CmdShowNone in Frame5
};
zoom_look zoom_look_of(bool enlarged);
// Frame7's height: its nine boxes in two columns, the zoom button under the second.
inline constexpr int live_values_frame_height = 1980;
inline constexpr int live_zoom_button_top = 1470;
// Lbl_name and Picture1 beneath the y-axis scale, from the rows' top.
inline constexpr int live_name_offset = 1440;
inline constexpr int live_picture_offset = 1320;

struct channel_visibility {
    int channel;
    bool visible;
    bool operator==(const channel_visibility&) const = default;
};
// A sensor box clicked: checked shows the sensor's channels of the checked
// quantities, unchecked hides all nine.
std::vector<channel_visibility> sensor_box_changes(int i, bool checked, const std::array<bool, 9>& quantity_checked);
// A quantity box clicked: checked shows it for the checked sensors,
// unchecked hides it for all sixteen.
std::vector<channel_visibility> quantity_box_changes(int c, bool checked,
                                                     const std::array<bool, live_sensors>& sensor_checked);
// The show none / all button: whether its click checks every sensor box (else
// unchecks them), and its caption afterwards.
struct show_button_step {
    bool check_all;
    QString next_caption;
};
show_button_step show_button_step_of(const QString& caption);

}  // namespace lumetrix
