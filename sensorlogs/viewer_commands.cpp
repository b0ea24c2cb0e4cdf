/*
 * Turns the current state of the show none / show all button, the zoom button and the print
 * command into plain result structs that the window then applies to its controls. show_none_step
 * returns a show_none_plan, zoom_step a zoom_result and printplot_setup a print_setup, and none of
 * them reads or writes a widget or shared state.
 */
#include "sensorlogs/viewer_commands.h"

#include "sensorlogs/column_log.h"

#include <algorithm>
#include <limits>

namespace lumetrix {

show_none_plan show_none_step(sensor_system system, const QString& caption, bool file_mode,
                              const evaluator_parameters& eva, const channel_layout& layout)
{
    show_none_plan plan;
    const int boxes = sensor_count(system);
    int last = boxes;
    // Rudlex always works on every check box; only Zentor takes the range from the parameter set.
    if (system == sensor_system::zentor) {
        // A Rudlex record may have set the count above six, a broken one below 0.
        last = (file_mode || eva.eva_para_valid) ? eva.eva_nrsens : boxes;
        // A count of 16 becomes boxes and -1 becomes 0, so the loop below never goes past the
        // CheckShow boxes.
        last = std::clamp(last, 0, boxes);
    }
    plan.last_sensor = last;
    // The caption is the button's only state: showing the show none text means this click hides.
    plan.hide = caption == QLatin1String(show_none_caption);
    plan.box_state = !plan.hide;
    for (int s = 1; s <= last; ++s)
        plan.set_box[s] = plan.hide || !file_mode || layout.sensor_visible[s];
    if (plan.hide) {
        // With a file loaded, every channel is hidden; without one, only the default channels of
        // the range's sensors.
        plan.channels = file_mode ? show_channels::hide_all : show_channels::hide_default_of_range;
        plan.caption = QString::fromLatin1(show_all_caption);
    } else {
        if (!file_mode)
            plan.channels = show_channels::show_default_of_range;
        else
            plan.channels = system == sensor_system::rudlex ? show_channels::show_all : show_channels::none;
        plan.rerun_value_boxes = file_mode;
        plan.caption = QString::fromLatin1(show_none_caption);
    }
    return plan;
}

QString unchecked_sensor_text(sensor_system system)
{
    return system == sensor_system::rudlex ? QStringLiteral("0") : QString();
}

zoom_result zoom_step(sensor_system system, bool zoomed, int chart_height)
{
    zoom_result r;
    r.zoomed = !zoomed;
    // The caption offers the next action: after reducing, it offers enlarge again.
    r.caption = QString::fromLatin1(zoomed ? zoom_enlarge_caption : zoom_reduce_caption);
    if (system == sensor_system::rudlex)
        r.chart_height = zoomed ? 3615 : 4350;
    else
        r.chart_height = int(std::clamp<long long>(static_cast<long long>(chart_height) + (zoomed ? -1000 : 1000), 0,
                                                   std::numeric_limits<int>::max()));
    return r;
}

print_setup printplot_setup(sensor_system system, const QString& version)
{
    print_setup p;
    const QString footer = system == sensor_system::rudlex ? QStringLiteral("Printed by Rudlex / Pexa OMD Lumetrix ")
                                                           : QStringLiteral("Printed by Zentor Data Logger ");
    // The version text is appended directly to the footer, so the footer's trailing blank
    // separates the two.
    p.comment_lines = {QStringLiteral(" "), QStringLiteral("OMD xy diagram"),
                       QStringLiteral(" "), QStringLiteral(" "),
                       footer + version,    QStringLiteral("Lumetrix - viewer for condition-monitoring logs")};
    return p;
}

}  // namespace lumetrix
