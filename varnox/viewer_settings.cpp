/*
 * Loads the viewer settings through a settings_io pair of read and write callbacks and saves them
 * back for the setup dialogs. Missing or out-of-range values are repaired during the load, and
 * each repair is written to the store at once.
 */
#include "varnox/viewer_settings.h"

#include "app/settings.h"
#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

settings_io ini_settings()
{
    return {[](const QString& key) { return read_ini(key); },
            [](const QString& key, const QString& value) { write_ini(key, value); }};
}

namespace {

std::int16_t read_int16(const settings_io& io, const QString& key)
{
    // A value that does not fit 16 bits, such as 40000, yields 0, the same as a missing key.
    return to_int16(leading_number(io.read(key))).value_or(0);
}

double read_scale(const settings_io& io, const QString& key)
{
    const double value = leading_number(io.read(key));
    // Any nonzero value, including a negative one, is kept; 0 stands for both a missing key and a
    // stored 0.
    if (value != 0)
        return value;
    io.write(key, QStringLiteral(" 999"));
    return 999;
}

}  // namespace

viewer_settings load_settings(const settings_io& io)
{
    viewer_settings s;
    s.speedbar_mode = read_int16(io, ini_key::speedbar_mode);
    s.zyl_speed_range = read_int16(io, ini_key::zyl_speed_range);
    // The load accepts 1..20, while clamp_cyl_range allows only 1..10, so a stored 15 survives
    // loading.
    if (s.zyl_speed_range < 1 || s.zyl_speed_range > 20) {
        s.zyl_speed_range = 1;
        io.write(ini_key::zyl_speed_range, QStringLiteral("1"));
    }
    s.scale_polar_a = read_scale(io, ini_key::scale_polar_a);
    s.scale_polar_t = read_scale(io, ini_key::scale_polar_t);
    return s;
}

void var_save(const settings_io& io, std::int16_t speedbar_mode)
{
    io.write(ini_key::speedbar_mode, number_text(speedbar_mode));
}

const std::array<scale_option, 9> scale_options = {{
    {5, "x 5"},
    {3, "x 3"},
    {2, "x 2"},
    {1, "x 1"},
    {0.5, "x 0.5"},
    {0.2, "x 0.2"},
    {0.1, "x 0.1"},
    {0.03, "x 0.03"},
    {999, "logfile value"},
}};

std::optional<int> scale_option_index(double factor)
{
    for (std::size_t i = 0; i < scale_options.size(); ++i)
        if (scale_options[i].factor == factor)
            return int(i);
    return std::nullopt;
}

void save_diagram_setup(const settings_io& io, const viewer_settings& settings)
{
    io.write(ini_key::scale_polar_a, number_text(settings.scale_polar_a));
    io.write(ini_key::scale_polar_t, number_text(settings.scale_polar_t));
    var_save(io, settings.speedbar_mode);
}

int clamp_cyl_range(int value)
{
    // A bar value of 12 becomes 10, and 0 becomes 1.
    return std::clamp(value, 1, 10);
}

void save_cyl_range(const settings_io& io, std::int16_t zyl_speed_range)
{
    io.write(ini_key::zyl_speed_range, number_text(zyl_speed_range));
}

}  // namespace lumetrix
