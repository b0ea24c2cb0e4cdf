#pragma once
// What the two parameter windows show of an evaluator parameter set.
#include "sensorlogs/sensor_types.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace lumetrix {

// One label with its text box. Tops in twips; the column gives the lefts.
struct parameter_field {
    const char* caption;
    const char* box;  // the text box's name
    bool right_column;
    int top;
};

// frmOMDPara: 22 fields; labels at 360 / 4200, boxes at 2160 / 7440.
constexpr int rudlex_parameter_count = 22;
std::span<const parameter_field, rudlex_parameter_count> rudlex_parameter_fields();
constexpr int rudlex_parameter_label_left[2] = {360, 4200};
constexpr int rudlex_parameter_box_left[2] = {2160, 7440};
// The box texts before any fill: empty, the ID box eight blanks.
std::array<QString, rudlex_parameter_count> rudlex_parameter_blank_texts();
// The box texts in field order, or nullopt when no whole Rudlex record was
// read (the boxes then keep what they show).
std::optional<std::array<QString, rudlex_parameter_count>> rudlex_parameter_texts(const evaluator_parameters& eva);

// FrmZentorPara: nine fields and the status lines.
constexpr int zentor_parameter_count = 9;
std::span<const parameter_field, zentor_parameter_count> zentor_parameter_fields();

struct zentor_parameter_view {
    QString system_line;  // LblVersion
    std::uint32_t system_colour = 0;
    int system_font_size = 16;
    QString version;  // LblVersion2
    QString id;       // Lbl_ID
    QString serial;   // Lbl_snr
    std::array<QString, zentor_parameter_count> boxes;
};
zentor_parameter_view zentor_parameter_texts(const evaluator_parameters& eva);

}  // namespace lumetrix
