#include "varnox/varnox_state.h"
#include "varnox/forms/polar_windows.h"

#include "platform/debug_trace.h"
#include "varnox/bar_values.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/forms/frmdetailedpic.h"
#include "varnox/viewer_settings.h"

#include <type_traits>

namespace lumetrix {

namespace {

// The arrow keys must keep moving the viewer's chart cursor.
void show_without_focus(QWidget& w)
{
    w.setAttribute(Qt::WA_ShowWithoutActivating);
    if (!w.isVisible())
        w.show();
}

// A bar window with its caption, which loads it; a new one sets its plot up
// from the engine of this moment.
template <class W>
W& bar_window(const log_header& header)
{
    const bool fresh = !W::is_loaded();
    W& w = W::instance();
    w.setWindowTitle(std::is_same_v<W, frmbarpic> ? QStringLiteral("Speed difference diagram")
                                                  : QStringLiteral("Thermosignal difference diagram"));
    if (fresh)
        w.set_up(header);
    return w;
}

// The polar window shown; a new one starts with this engine's scale, drawn
// before its first showing so the showing finds it already there.
frmdetailedpic& polar_window(const log_header& header)
{
    const bool fresh = !frmdetailedpic::is_loaded();
    frmdetailedpic& pic = frmdetailedpic::instance();
    if (fresh)
        pic.draw_scale(header);
    show_without_focus(pic);
    return pic;
}

}  // namespace

void polar_windows_begin(const log_header& header)
{
    bar_picture& speed = bar_window<frmbarpic>(header);
    bar_picture& thermo = bar_window<Frmbarpic2>(header);
    polar_window(header).draw_scale(header);
    show_without_focus(speed);
    show_without_focus(thermo);
    speed.place_labels(header, varnox_setup.speedbar_mode);
    thermo.place_labels(header, varnox_setup.speedbar_mode);
}

polar_outcome polar_windows_show_record(const log_header& header, const log_record& record,
                                        const polar_settings& settings, int legend_row)
{
    frmdetailedpic& pic = polar_window(header);
    polar_outcome outcome = draw_polar_picture(pic.picture(), header, record, settings, legend_row);
    pic.picture_changed();
    if (!outcome.ok || outcome.bars == bar_chart::none)
        return outcome;

    const bool speed = outcome.bars == bar_chart::speed;
    const bar_values bars = speed ? speed_bars(header, record, varnox_setup.bars())
                                  : thermo_bars(header, record, varnox_setup.bars());
    bar_picture& w = speed ? static_cast<bar_picture&>(bar_window<frmbarpic>(header)) : bar_window<Frmbarpic2>(header);
    w.place_labels(header, varnox_setup.speedbar_mode);
    w.show_record(header, bars);
    show_without_focus(w);
    if (bars.result != bar_values::state::drawn) {
        debug_trace(record.name + QStringLiteral(": no bars, ") + bars.failure);
        if (bars.result == bar_values::state::failed) {
            outcome.ok = false;
            outcome.failure = bars.failure;
        }
    }
    return outcome;
}

void polar_windows_end()
{
    if (frmdetailedpic* pic = frmdetailedpic::loaded_instance())
        pic->repaint();
    if (frmbarpic* speed = frmbarpic::loaded_instance())
        speed->repaint();
    if (Frmbarpic2* thermo = Frmbarpic2::loaded_instance())
        thermo->repaint();
}

void polar_windows_unload()
{
    frmdetailedpic::unload_if_loaded();
    frmbarpic::unload_if_loaded();
    Frmbarpic2::unload_if_loaded();
}

}  // namespace lumetrix
