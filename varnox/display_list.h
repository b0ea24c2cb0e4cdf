#pragma once
// A drawing kept as data: the polar window replays it on every paint, tests
// read its coordinates, and a print or a picture file draws the same list.
// Positions are millimetres from the top left corner of the drawing area,
// x to the right, y downwards; colours are &HBBGGRR.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumetrix {

// The picture windows place their controls in millimetres.
constexpr double twips_per_mm = 1440.0 / 25.4;

struct drawn_line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
};

// One line of text whose top left corner is at (x, y).
struct drawn_text {
    double x = 0, y = 0;
    QString text;
    std::uint32_t colour = 0;
};

// One drawing step, in drawing order (later steps paint over earlier ones).
struct draw_op {
    enum class kind { line, text } what = kind::line;
    drawn_line line;
    drawn_text text;
};

// A label placed by a drawing: its caption and top left corner (mm). A label
// that the list does not place is hidden.
struct label_place {
    QString caption;
    double left = 0, top = 0;
};

struct display_list {
    std::vector<draw_op> ops;
    // Cylinder names round the polar picture and along the x-y graph.
    std::array<std::optional<label_place>, 24> lblzyl, lblzyl2;
    // The angle texts under the x-y graph's x axis.
    std::optional<label_place> lbl0deg, lblenddeg;

    void clear() { *this = display_list{}; }
    void line(double x1, double y1, double x2, double y2, std::uint32_t colour)
    {
        draw_op op;
        op.line = {x1, y1, x2, y2, colour};
        ops.push_back(std::move(op));
    }
    void print(double x, double y, const QString& text, std::uint32_t colour)
    {
        draw_op op;
        op.what = draw_op::kind::text;
        op.text = {x, y, text, colour};
        ops.push_back(std::move(op));
    }
    // Lines only / texts only, in drawing order (tests and hit checks).
    std::vector<drawn_line> lines() const
    {
        std::vector<drawn_line> out;
        for (const draw_op& op : ops)
            if (op.what == draw_op::kind::line)
                out.push_back(op.line);
        return out;
    }
    std::vector<drawn_text> texts() const
    {
        std::vector<drawn_text> out;
        for (const draw_op& op : ops)
            if (op.what == draw_op::kind::text)
                out.push_back(op.text);
        return out;
    }
};

}  // namespace lumetrix
