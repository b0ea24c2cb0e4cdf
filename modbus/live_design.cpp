/*
 * Defines the two systems' live designs as constant tables and the widget-free rules the live
 * windows share. These cover slot captions and register block starts, which slots a tick serves,
 * and resolution captions mapped to spans in days. They also cover count and flag settings read
 * from and written back to the ini, and the index maths of the per-slot control arrays. The rest
 * gives zoom geometry and the chart channels that a sensor or quantity box shows or hides.
 */
#include "modbus/live_design.h"

#include "app/settings.h"
#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

// Fields follow live_design's declared order, so these 110 registers per unit and 160000 chart
// rows are block_size and sample_capacity.
const live_design varnox_live_design = {
    "Varnox Modbus TCP data",
    "Varnox ",
    110,
    &ini_key::max_sys,
    160000,
    "d/m hh:nn:ss",
    19110,
    11250,
    9510,
    "Setup",
    4230,
    1650,
    {"Alarmrelay 1", "Alarmrelay 2", "System Ready"},
    0x4080,
};

const live_design rudlex_live_design = {
    "Rudlex Modbus TCP data",
    "Rudlex ",
    210,
    &ini_key::max_sys_RU,
    86400,
    "m/d hh:nn:ss",
    19185,
    11940,
    9585,
    "Setup number of Rudlex systems",
    4635,
    2040,
    {"Alarm Relay 1", "Alarm Relay 2", "System Ready"},
    0x40,
};

QString slot_caption(const live_design& design, int slot, int installed)
{
    // A slot at or beyond the installed count, or negative, reads "not installed". With 2
    // installed, slot 1 gives the prefix plus "2", and slot 2 gives "not installed".
    if (slot < 0 || slot >= installed)
        return not_installed_text;
    return QString::fromLatin1(design.tab_prefix) + QString::number(slot + 1);
}

std::int32_t block_start(const live_design& design, std::int32_t base, int slot)
{
    // For example, base 1000 and Rudlex slot 2 give 1000 + 210 * 2 = 1420.
    return base + design.block_size * slot;
}

int counted_slots(std::int16_t count)
{
    // A negative count serves no slots.
    return std::clamp<int>(count, 0, live_slots);
}

std::vector<int> refreshed_slots(std::int16_t count, const std::array<bool, live_slots>& enabled)
{
    // Slots come out in ascending order, and only those below the clamped count and enabled.
    std::vector<int> out;
    for (int slot = 0; slot < counted_slots(count); ++slot)
        if (enabled[std::size_t(slot)])
            out.push_back(slot);
    return out;
}

const std::array<const char*, 4> resolution_captions = {"2 min", "15 min", "1 h", "24 h"};

double resolution_span(const QString& caption)
{
    // These are parallel to resolution_captions, in days: 2 min is 1/720 of a day, 15 min is 1/96,
    // 1 h is 1/24 and 24 h is 1.
    static const double spans[] = {1.0 / 720.0, 1.0 / 96.0, 1.0 / 24.0, 1.0};
    for (std::size_t i = 0; i < resolution_captions.size(); ++i)
        if (caption == QLatin1String(resolution_captions[i]))
            return spans[i];
    return 0;
}

std::int16_t read_live_count(const QString& key)
{
    const std::int16_t stored = read_ini_int16(key);
    // Only a stored 0 is repaired in the ini. A negative value is clamped to 1 below without any
    // write-back.
    if (stored == 0) {
        write_ini(key, number_text(1));
        return 1;
    }
    // The windows have six slots: a count beyond them would reach charts that
    // do not exist.
    return std::int16_t(std::clamp<int>(stored, live_count_min, live_count_max));
}

void store_live_count(const QString& key, std::int16_t count)
{
    write_ini(key, number_text(count));
}

std::int16_t read_th_sel(int unit_number)
{
    return read_ini_int16(ini_key::th_dig_val(unit_number));
}

std::int16_t toggle_th_sel(std::int16_t current, int unit_number)
{
    // 1 gives 0, and any other value, including 2 or -1, gives 1.
    const std::int16_t next = current == 1 ? 0 : 1;
    write_ini(ini_key::th_dig_val(unit_number), number_text(next));
    return next;
}

const std::array<varnox_channel_design, 6> varnox_channels = {{
    {"Tsig %DCA", 0xFF},
    {"RPM /10", 0xFF0000},
    {"TAlm 100%", 0x80FF},
    {"TmV x50", 0xC000},
    {"Teff %DCA", 0xC000C0},
    {"Teff %ACA", 0xFFFFFF},
}};

// Each entry binds a chart channel, its settings key and, through a member pointer, the state flag
// it drives.
const std::array<varnox_xy_entry, 4> varnox_xy_entries = {{
    {3, &ini_key::xy_tmv, &varnox_live_state::xy_tmv, "TvmV", "Thermovoltage in mV"},
    {4, &ini_key::xy_theff, &varnox_live_state::xy_theff, "th_eff", "Thermosignal eff. (%A_DC)"},
    {5, &ini_key::xy_theff_AC, &varnox_live_state::xy_theff_AC, "th_eff_AC", "Thermosignal eff. (%A_AC)"},
    {0, &ini_key::xy_tha, &varnox_live_state::xy_tha, "th_a", "Thermosignal (%A_DC)"},
}};

bool read_xy_flag(const varnox_xy_entry& entry, varnox_live_state& state)
{
    state.*entry.flag = read_ini_int16(*entry.key) != 0;
    return state.*entry.flag;
}

bool toggle_xy_flag(const varnox_xy_entry& entry, bool checked, varnox_live_state& state)
{
    // The flag is the inverse of the box's state before the click: checked true hides and writes
    // 0.
    state.*entry.flag = !checked;
    write_ini(*entry.key, number_text(state.*entry.flag ? 1 : 0));
    return state.*entry.flag;
}

thermo_look thermo_look_of(std::int16_t th_sel)
{
    // Any nonzero th_sel selects the Teff look, and only 0 gives Tsig.
    if (th_sel != 0)
        return {0xFF00FF, 0xB900B9, QStringLiteral("Teff %DCA")};
    return {0xFF, 0xC6, QStringLiteral("Tsig %DCA")};
}

QString rudlex_channel_title(int i, int c)
{
    // The two numbers are joined without a separator, so sensor 16 and offset 9 give "169".
    return QStringLiteral("Value ") + number_text(i + 1) + QString::number(c + 1);
}

live_line_look rudlex_channel_line(int c)
{
    // Offset 0 draws width 2 in style 0, and offsets 1..4 use their own offset as style.
    if (c == 0)
        return {0, 2};
    if (c >= 1 && c <= 4)
        return {c, 1};
    return {0, 1};
}

namespace {

// Rebases the index by first, then divides by per_slot. With first 0 and 16 per slot, index 20
// gives slot 1, item 4. For the chart scales (first 1), index 0 or anything at or past first + 3 *
// live_slots yields nullopt.
std::optional<slot_item> split(int index, int first, int per_slot)
{
    const int at = index - first;
    if (at < 0 || at >= per_slot * live_slots)
        return std::nullopt;
    return slot_item{at / per_slot, at % per_slot};
}

}  // namespace

std::optional<slot_item> sensor_control(int index)
{
    return split(index, 0, live_sensors);
}

std::optional<slot_item> quantity_control(int index)
{
    return split(index, 0, 9);
}

std::optional<slot_item> chart_scale_option(int index)
{
    return split(index, 1, 3);
}

std::optional<slot_item> gauge_scale_option(int index)
{
    return split(index, 0, 3);
}

zoom_look zoom_look_of(bool enlarged)
{
    // Unenlarged, rows_top is 240 + 3615 + 105 = 3960, the sensor frame starts at 6060 and is 3840
    // high, and the button sits at min(2880, 3180) = 2880. Enlarged, the frame is 3135 high and
    // the button sits at 2475.
    constexpr int chart_top = 240, gap = 105, sensor_frame_bottom = 9900;
    const int chart_height = enlarged ? 4320 : 3615;
    zoom_look look{chart_height, enlarged ? "Reduce XY graph" : "Enlarge XY graph", 0, 0, 0, 0};
    look.rows_top = chart_top + chart_height + gap;
    look.sensor_frame_top = look.rows_top + live_values_frame_height + 120;
    look.sensor_frame_height = sensor_frame_bottom - look.sensor_frame_top;
    // Clear of the second row of sensor boxes, which ends at 2235.
    look.show_none_top = std::min(2880, look.sensor_frame_height - 660);
    return look;
}

std::vector<channel_visibility> sensor_box_changes(int i, bool checked, const std::array<bool, 9>& quantity_checked)
{
    std::vector<channel_visibility> out;
    if (i < 0 || i >= live_sensors)
        return out;
    for (int c = 0; c < 9; ++c)
        if (!checked || quantity_checked[std::size_t(c)])
            out.push_back({rudlex_channel(i, c), checked});
    return out;
}

std::vector<channel_visibility> quantity_box_changes(int c, bool checked,
                                                     const std::array<bool, live_sensors>& sensor_checked)
{
    std::vector<channel_visibility> out;
    // An out-of-range quantity yields no changes.
    if (c < 0 || c >= 9)
        return out;
    for (int i = 0; i < live_sensors; ++i)
        if (!checked || sensor_checked[std::size_t(i)])
            out.push_back({rudlex_channel(i, c), checked});
    return out;
}

show_button_step show_button_step_of(const QString& caption)
{
    // Only the exact show-none caption unchecks. Any other caption, not just show-all, checks
    // every box.
    if (caption == QLatin1String(show_none_caption))
        return {false, QString::fromLatin1(show_all_caption)};
    return {true, QString::fromLatin1(show_none_caption)};
}

}  // namespace lumetrix
