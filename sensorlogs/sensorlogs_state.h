#pragma once
// Program-wide state of the Rudlex and Zentor viewers, their readers and their
// parameter windows. Plain data: the reader core includes it as well.
#include <QString>
#include <array>
#include <cstdint>

namespace lumetrix {

enum class sensor_system { rudlex, zentor };

// The evaluator parameter set of a column log's parameter record ("81").
// Fields in record order; text fields start empty, numbers 0.
struct evaluator_parameters {
    QString eva_idcode;
    QString eva_ver;
    QString eva_snr;
    std::int16_t eva_para_valid = 0;  // True (-1) once a whole record was stored
    std::int16_t eva_nrsens = 0;
    std::int16_t almlevel = 0;
    std::int16_t prealarmlevel = 0;
    std::int16_t talmlevel = 0;
    std::int16_t talmplevel = 0;
    std::int16_t trsdirty = 0;
    std::int16_t trshyst = 0;
    std::int16_t opalimit = 0;
    std::int16_t malarmlevel2 = 0;
    std::int16_t alm2sensor = 0;
    std::int16_t td_ssens = 0;
    std::int16_t td_nsens = 0;
    std::int16_t td_ena = 0;
    std::int16_t td_alarmlevel = 0;
    std::int16_t td_palarmlevel = 0;
    std::int16_t td_almena = 0;
    std::int16_t td_talminh = 0;
    std::int16_t talmlevel2 = 0;
    std::int16_t talmplevel2 = 0;

    bool operator==(const evaluator_parameters&) const = default;
};

// One set per system, so a parameter window never shows the other system's
// record; within a system the last record carries over from log to log.
// Nothing clears them.
inline std::array<evaluator_parameters, 2> eva_para_sets;
inline evaluator_parameters& eva_para(sensor_system system)
{
    return eva_para_sets[system == sensor_system::rudlex ? 0 : 1];
}

// Each viewer's own flags, so one viewer's Unload or zoom never acts on the other.
struct sensor_viewer_state {
    // Highest sensor count read from a parameter record of this system since
    // the viewer's state was last reset (the Rudlex Unload sets it to 0).
    std::int16_t max_nrsens = 0;
    // 1 while a log is loaded in the viewer: its cursor read-out runs.
    std::uint8_t log_loaded = 0;
    // The enlarged-chart flag (16-bit Boolean).
    std::int16_t zoom_xy = 0;
};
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
