#pragma once
// The settings file .\Lumetrix.ini (current folder at each call), section [Lumetrix].
#include <QString>
#include <cstdint>
#include <optional>

namespace lumetrix {

// The value of a key; "" when missing. At most 49 characters come back.
QString read_ini(const QString& key);
// Writes key=value; non-zero on success. Failures go unnoticed by callers.
int write_ini(const QString& key, const QString& value);

// Numeric keys: the leading number of the value. A 16-bit key is rounded
// halves-to-even; a value that does not fit reads as a missing key (0).
std::int16_t read_ini_int16(const QString& key);
double read_ini_double(const QString& key);

// The settings keys of the program.
namespace ini_key {
inline const QString speedbar_mode = QStringLiteral("speedbar_mode");
inline const QString zyl_speed_range = QStringLiteral("zyl_speed_range");
inline const QString scale_polar_a = QStringLiteral("scale_polar_a");
inline const QString scale_polar_t = QStringLiteral("scale_polar_t");
inline const QString max_sys = QStringLiteral("max_sys");
inline const QString max_sys_RU = QStringLiteral("max_sys_RU");
inline const QString xy_tmv = QStringLiteral("xy_tmv");
inline const QString xy_theff = QStringLiteral("xy_theff");
inline const QString xy_theff_AC = QStringLiteral("xy_theff_AC");
inline const QString xy_tha = QStringLiteral("xy_tha");
// "th_dig_val 1" .. "th_dig_val 6"
inline QString th_dig_val(int unit)
{
    return QStringLiteral("th_dig_val ") + QString::number(unit);
}
}  // namespace ini_key

}  // namespace lumetrix
