#pragma once
// The Varnox viewer's drawing settings: read (and repaired) at each load of
// the viewer, changed by the two setup dialogs, written back by them.
//
// The viewer's Form_Load: settings = load_settings(ini_settings()).
// frmSetupdiagrams: scale_option_index selects the options at Form_Load, an
// option click sets the value from scale_options at once, "OK" calls
// save_diagram_setup. frmcylsetup: clamp_cyl_range on every bar change,
// "ok" calls save_cyl_range.
#include "varnox/bar_values.h"
#include "varnox/polar_picture.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace lumetrix {

// Where the keys live: read gives "" for a missing key.
struct settings_io {
    std::function<QString(const QString& key)> read;
    std::function<void(const QString& key, const QString& value)> write;
};
// The settings file (read_ini / write_ini).
settings_io ini_settings();

struct viewer_settings {
    std::int16_t speedbar_mode = 0;
    std::int16_t zyl_speed_range = 1;
    double scale_polar_a = 999;
    double scale_polar_t = 999;

    polar_settings polar() const { return {scale_polar_a, scale_polar_t}; }
    bar_settings bars() const { return {speedbar_mode, zyl_speed_range}; }
};

// speedbar_mode as read (0 when missing or beyond 16 bits); zyl_speed_range
// outside 1..20 becomes 1 and is written back as "1"; a scale of 0 (also a
// missing key) becomes 999 and is written back as " 999".
viewer_settings load_settings(const settings_io& io);

// The values the viewer, its picture windows and the two setup dialogs share
// while the program runs: the viewer's Form_Load fills it, the dialogs change it.
inline viewer_settings varnox_setup;

// The viewer's var_save: speedbar_mode as " 0" / " 1".
void var_save(const settings_io& io, std::int16_t speedbar_mode);

// The scale options of both polar diagrams, option index 0..8.
struct scale_option {
    double factor;
    const char* label;
};
extern const std::array<scale_option, 9> scale_options;
// The option whose factor equals the value exactly; none for other values.
std::optional<int> scale_option_index(double factor);
// "OK" of the diagram setup: both scales (values outside the table unchanged)
// and speedbar_mode, each with a leading blank.
void save_diagram_setup(const settings_io& io, const viewer_settings& settings);

// The moving-mean half width the cylinder dialog allows.
int clamp_cyl_range(int value);  // 1..10
void save_cyl_range(const settings_io& io, std::int16_t zyl_speed_range);

}  // namespace lumetrix
