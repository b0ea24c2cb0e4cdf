#pragma once
// The strip chart's print colours: white backgrounds, black axis labels and
// ticks while it prints, and afterwards exactly the colours it had before,
// also when the print is cancelled or fails.
//
// print_Click: { print_colour_scope scope(chart); PrintChart ... }  // restored here
#include "instruments/strip_chart_model.h"

#include <QString>

#include <array>
#include <cstdint>

namespace lumetrix {

struct print_colour {
    chart_part member;
    std::uint32_t colour;  // &HBBGGRR
};
// In the order they are set.
extern const std::array<print_colour, 8> print_colours;

// The colours found, in the order of print_colours.
using saved_colours = std::array<std::uint32_t, 8>;
saved_colours apply_print_colours(strip_chart_model& chart);
void restore_colours(strip_chart_model& chart, const saved_colours& saved);

class print_colour_scope {
public:
    explicit print_colour_scope(strip_chart_model& chart) : chart_(chart), saved_(apply_print_colours(chart)) {}
    ~print_colour_scope() { restore_colours(chart_, saved_); }
    print_colour_scope(const print_colour_scope&) = delete;
    print_colour_scope& operator=(const print_colour_scope&) = delete;

private:
    strip_chart_model& chart_;
    saved_colours saved_;
};

// The snapshot's file: a chosen name without an extension gets ".jpg".
QString snapshot_file_name(const QString& chosen);

}  // namespace lumetrix
