#pragma once
// The two COT temperature diagrams of a Rudlex system: one bar per COT sensor
// with its temperature, one with its deviation and a line at the difference
// alarm level. The log viewer draws them from the cursor values, the live
// window from a system's registers; both go through these functions.
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace lumetrix {

class plot_model;

// Per sensor 1..16 at index s-1, in tenths of a degree.
using cot_tenths = std::array<std::int16_t, 16>;

struct cot_bar {
    double x = 0;       // j + 1 for the j-th COT sensor
    double height = 0;  // degrees
    double width = 0.5;
};

struct cot_picture {
    int x_span = 1;      // both x axes run from 0 to x_span
    bool drawn = false;  // false: only the spans change, plots and labels keep what they hold
    int first_sensor = 0, last_sensor = 0;
    QString range_text;        // Lbl_ztemp1 and Lbl_tddiff1: "S3 - S6: "
    QString temperature_text;  // Lbl_ztemp: "85.3C 86.0C "
    QString deviation_text;    // Lbl_tddiff: "0.4C  1.1C  "
    std::vector<cot_bar> temperatures, deviations;
    std::vector<std::array<double, 2>> limit_line;  // (x, y) points, x = 0 .. x_span
};

// a = first COT sensor, n = number of COT sensors, L = difference alarm level
// in tenths. A range reaching past sensor 16 is cut at 16; a first sensor
// outside 1..16 or a count below 1 draws nothing.
cot_picture cot_diagram(std::int16_t a, std::int16_t n, std::int16_t L, const cot_tenths& temperatures,
                        const cot_tenths& deviations, QChar decimal_point);

// Empty plots as a window starts: channels, colours, titles and axes.
void cot_setup(plot_model& cot, plot_model& diff);
// Puts a picture on the two plots set up by cot_setup (labels are the window's).
void cot_apply(const cot_picture& picture, plot_model& cot, plot_model& diff);

}  // namespace lumetrix
