#pragma once
// The program's instances of the Rudlex and Zentor state: the parameter sets,
// each viewer's flags, the sensor colours. The readers write into them unless
// told otherwise, the windows read them.
#include "sensorlogs/sensor_types.h"

#include <array>
#include <cstdint>

namespace lumetrix {

// One set per system, so a parameter window never shows the other system's
// record; within a system the last record carries over from log to log.
// Nothing clears them.
inline std::array<evaluator_parameters, 2> eva_para_sets;
inline evaluator_parameters& eva_para(sensor_system system)
{
    return eva_para_sets[system == sensor_system::rudlex ? 0 : 1];
}

inline std::array<sensor_viewer_state, 2> sensor_viewer_states;
inline sensor_viewer_state& viewer_state(sensor_system system)
{
    return sensor_viewer_states[system == sensor_system::rudlex ? 0 : 1];
}

// Colour of Rudlex sensor s at index s-1 (&HBBGGRR): chart channels, LEDs,
// pointers. Written by the Rudlex viewer and the Rudlex live window from
// their gauges; the last one to load wins.
inline std::array<std::int32_t, 16> sensor_colors{};
// The Zentor viewer's colours (entries 0..5 used): its own key, so it never
// recolours Rudlex sensors.
inline std::array<std::int32_t, 16> sensor_colors_zentor{};
inline std::array<std::int32_t, 16>& sensor_colors_of(sensor_system system)
{
    return system == sensor_system::rudlex ? sensor_colors : sensor_colors_zentor;
}

// Back to the state at program start.
inline void reset_sensorlogs_state()
{
    eva_para_sets = {};
    sensor_viewer_states = {};
    sensor_colors = {};
    sensor_colors_zentor = {};
}

}  // namespace lumetrix
