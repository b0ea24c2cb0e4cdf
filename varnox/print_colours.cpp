/*
 * Sets a strip chart to printing colours and puts the old ones back. apply_print_colours reads all
 * eight parts first, then writes the table's colours, and returns what it read in table order.
 * restore_colours writes those back by the same index, which print_colour_scope relies on.
 */
#include "varnox/print_colours.h"

#include <algorithm>

namespace lumetrix {

const std::array<print_colour, 8> print_colours = {{
    {chart_part::background, 0xFFFFFF},
    {chart_part::grid_background, 0xFFFFFF},
    {chart_part::x_label_font, 0},
    {chart_part::y_label_font, 0},
    {chart_part::x_tick_minor, 0},
    {chart_part::y_tick_minor, 0},
    {chart_part::x_tick_major, 0},
    {chart_part::y_tick_major, 0},
}};

saved_colours apply_print_colours(strip_chart_model& chart)
{
    saved_colours saved{};
    for (std::size_t i = 0; i < print_colours.size(); ++i)
        saved[i] = chart.colour(print_colours[i].member);
    for (const print_colour& c : print_colours)
        chart.set_colour(c.member, c.colour);
    return saved;
}

void restore_colours(strip_chart_model& chart, const saved_colours& saved)
{
    for (std::size_t i = 0; i < print_colours.size(); ++i)
        chart.set_colour(print_colours[i].member, saved[i]);
}

QString snapshot_file_name(const QString& chosen)
{
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    // Examples: "C:\pics\shot.png" is kept, "shot." becomes "shot.jpg", and "pics.v/shot" becomes
    // "pics.v/shot.jpg" because its dot lies before the last slash.
    if (dot > slash && dot + 1 < chosen.size())
        return chosen;  // it has an extension, whichever
    return dot > slash ? chosen + QStringLiteral("jpg") : chosen + QStringLiteral(".jpg");
}

}  // namespace lumetrix
