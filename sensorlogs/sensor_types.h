#pragma once
// The types the Rudlex and Zentor cores share: which system, the evaluator
// parameter set, a viewer's flags. The program's instances are in
// sensorlogs_state.h, apart, so a core that only needs a type holds no state.
#include <QString>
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

}  // namespace lumetrix
