#pragma once
// Colours are 24-bit &HBBGGRR values (the low byte is red) in every interface.
#include <QColor>
#include <cstdint>

namespace lumetrix {

constexpr std::uint32_t bgr(int red, int green, int blue)
{
    return static_cast<std::uint32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
inline QColor to_qcolor(std::uint32_t bgr_value)
{
    return QColor(bgr_value & 0xFF, (bgr_value >> 8) & 0xFF, (bgr_value >> 16) & 0xFF);
}
inline std::uint32_t from_qcolor(const QColor& colour)
{
    return bgr(colour.red(), colour.green(), colour.blue());
}

}  // namespace lumetrix
