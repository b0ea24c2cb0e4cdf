#pragma once
// How the live windows read a register word: as a signed 16-bit number, and
// the three relay bits of a status word.
#include <cstdint>

namespace lumetrix {

// 0..32767 stay, 32768..65535 become -32768..-1. Only the low 16 bits count,
// so the result always fits a 16-bit field.
constexpr std::int32_t word_to_signed(std::int32_t w)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(w & 0xFFFF));
}
// The Varnox refresh's name for the same reading.
constexpr std::int32_t word_to_signed_var(std::int32_t w)
{
    return word_to_signed(w);
}

struct relay_leds {
    bool alarm = false;     // &H80, alarm relay 1
    bool prealarm = false;  // &H40, alarm relay 2
    bool ready = false;     // &H20, system ready
    bool operator==(const relay_leds&) const = default;
};

constexpr relay_leds relay_leds_of(std::int32_t status)
{
    return {(status & 0x80) != 0, (status & 0x40) != 0, (status & 0x20) != 0};
}

}  // namespace lumetrix
