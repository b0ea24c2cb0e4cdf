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

// Highest sensor count read from a parameter record by either reader since the
// Rudlex viewer's Unload last set it to 0.
inline std::int16_t max_nrsens = 0;

// 1 while a log is loaded in a sensor viewer (one flag for both viewers).
inline std::uint8_t log_loaded = 0;

// The enlarged-chart flag of both viewers (16-bit Boolean).
inline std::int16_t zoom_xy = 0;

// Colour of sensor s at index s-1 (&HBBGGRR): chart channels, LEDs, pointers.
// Filled by the load handlers from their gauges; the last one to load wins.
inline std::array<std::int32_t, 16> sensor_colors{};

// Back to the state at program start.
inline void reset_sensorlogs_state()
{
    eva_para_sets = {};
    max_nrsens = 0;
    log_loaded = 0;
    zoom_xy = 0;
    sensor_colors = {};
}

}  // namespace lumetrix
