#include "varnox/print_colours.h"

#include <algorithm>

namespace lumetrix {

const std::array<print_colour, 8> print_colours = {{
    {chart_colour::BackGroundColor, 0xFFFFFF},
    {chart_colour::GridBackGroundColor, 0xFFFFFF},
    {chart_colour::XAxisLabelFontColor, 0},
    {chart_colour::YAxisLabelFontColor, 0},
    {chart_colour::XAxisTickMinorColor, 0},
    {chart_colour::YAxisTickMinorColor, 0},
    {chart_colour::XAxisTickMajorColor, 0},
    {chart_colour::YAxisTickMajorColor, 0},
}};

std::uint32_t chart_colour_value(const strip_chart_model& chart, chart_colour member)
{
    switch (member) {
    case chart_colour::BackGroundColor: return chart.BackGroundColor();
    case chart_colour::GridBackGroundColor: return chart.GridBackGroundColor();
    case chart_colour::XAxisLabelFontColor: return chart.XAxisLabelFontColor();
    case chart_colour::YAxisLabelFontColor: return chart.YAxisLabelFontColor();
    case chart_colour::XAxisTickMinorColor: return chart.XAxisTickMinorColor();
    case chart_colour::YAxisTickMinorColor: return chart.YAxisTickMinorColor();
    case chart_colour::XAxisTickMajorColor: return chart.XAxisTickMajorColor();
    case chart_colour::YAxisTickMajorColor: return chart.YAxisTickMajorColor();
    }
    return 0;
}

void set_chart_colour(strip_chart_model& chart, chart_colour member, std::uint32_t colour)
{
    switch (member) {
    case chart_colour::BackGroundColor: chart.setBackGroundColor(colour); break;
    case chart_colour::GridBackGroundColor: chart.setGridBackGroundColor(colour); break;
    case chart_colour::XAxisLabelFontColor: chart.setXAxisLabelFontColor(colour); break;
    case chart_colour::YAxisLabelFontColor: chart.setYAxisLabelFontColor(colour); break;
    case chart_colour::XAxisTickMinorColor: chart.setXAxisTickMinorColor(colour); break;
    case chart_colour::YAxisTickMinorColor: chart.setYAxisTickMinorColor(colour); break;
    case chart_colour::XAxisTickMajorColor: chart.setXAxisTickMajorColor(colour); break;
    case chart_colour::YAxisTickMajorColor: chart.setYAxisTickMajorColor(colour); break;
    }
}

saved_colours apply_print_colours(strip_chart_model& chart)
{
    saved_colours saved{};
    for (std::size_t i = 0; i < print_colours.size(); ++i)
        saved[i] = chart_colour_value(chart, print_colours[i].member);
    for (const print_colour& c : print_colours)
        set_chart_colour(chart, c.member, c.colour);
    return saved;
}

void restore_colours(strip_chart_model& chart, const saved_colours& saved)
{
    for (std::size_t i = 0; i < print_colours.size(); ++i)
        set_chart_colour(chart, print_colours[i].member, saved[i]);
}

QString snapshot_file_name(const QString& chosen)
{
    const qsizetype slash = std::max(chosen.lastIndexOf(QLatin1Char('/')), chosen.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = chosen.lastIndexOf(QLatin1Char('.'));
    if (dot > slash && dot + 1 < chosen.size())
        return chosen;  // it has an extension, whichever
    return dot > slash ? chosen + QStringLiteral("jpg") : chosen + QStringLiteral(".jpg");
}

}  // namespace lumetrix
