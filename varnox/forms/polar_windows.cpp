#include "varnox/varnox_state.h"
#include "varnox/forms/polar_windows.h"

#include "platform/date_time.h"
#include "platform/debug_trace.h"
#include "platform/screen.h"
#include "varnox/bar_values.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/forms/frmdetailedpic.h"
#include "varnox/viewer_layout.h"
#include "varnox/viewer_settings.h"

#include <QTime>

#include <array>

#include <type_traits>

namespace lumetrix {

namespace {

QRect viewer_frame;  // the viewer's frame at the moment being shown

picture_places::place& kept_place(const QWidget& w)
{
    if (qobject_cast<const frmdetailedpic*>(&w))
        return varnox_picture_places.polar;
    if (qobject_cast<const frmbarpic*>(&w))
        return varnox_picture_places.speed;
    return varnox_picture_places.thermo;
}

void remember_place(const QWidget& w)
{
    picture_places::place& kept = kept_place(w);
    kept = {true, w.frameGeometry().x(), w.frameGeometry().y()};
}

// The three picture windows, null where not loaded.
std::array<QWidget*, 3> loaded_pictures()
{
    return {frmdetailedpic::loaded_instance(), frmbarpic::loaded_instance(), Frmbarpic2::loaded_instance()};
}

// A window about to be shown for the first time: back where it stood, or
// where it covers the viewer and the pictures already up least.
void place_fresh(QWidget& w)
{
    const picture_places::place& kept = kept_place(w);
    if (kept.known) {
        w.move(kept.x, kept.y);
        return;
    }
    std::vector<QRect> placed;
    const auto pictures = loaded_pictures();
    for (QWidget* other : pictures)
        if (other && other != &w && other->isVisible())
            placed.push_back(other->frameGeometry());
    const QRect area = available_area();
    w.move(place_picture_window(area, viewer_frame, placed, w.frameGeometry().size()));
}

// The arrow keys must keep moving the viewer's chart cursor: shown, never
// activated. (Raising is done once a moment, in polar_windows_begin.)
void show_without_focus(QWidget& w)
{
    w.setAttribute(Qt::WA_ShowWithoutActivating);
    if (!w.isVisible()) {
        place_fresh(w);
        const QPoint chosen = w.pos();
        w.show();  // a window shown comes up on top
        // Showing fits a window to the screen with the frame it expects; where
        // the frame is known already, it goes exactly to the place chosen (a
        // window manager that frames it later gets it fitted on its first paint).
        const bool framed = w.frameGeometry() != w.geometry();
        if (framed && w.frameGeometry().topLeft() != chosen)
            w.move(chosen);
    }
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

std::optional<polar_result> show_polar_at(const varnox_log& log, const QString& path, double sel_time,
                                          const QString& name, const polar_drawer& draw, QString* failure)
{
    if (!same_day(sel_time, log.log_date))
        return std::nullopt;
    show_without_focus(frmdetailedpic::instance());
    const polar_result r = load_polar_record(log, path, sel_time, name, draw, failure);
    debug_trace(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    return r;
}

void polar_windows_begin(const log_header& header, const QRect& viewer)
{
    viewer_frame = viewer;
    // The pictures up already come to the front, once a moment; a window shown
    // below comes up on top by itself.
    for (QWidget* w : loaded_pictures())
        if (w && w->isVisible())
            w->raise();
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
    const bar_values bars =
        speed ? speed_bars(header, record, varnox_setup.bars()) : thermo_bars(header, record, varnox_setup.bars());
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
    const auto pictures = loaded_pictures();
    for (QWidget* w : pictures)
        if (w) {
            w->repaint();
            if (w->isVisible())
                remember_place(*w);
        }
}

void polar_windows_unload()
{
    const auto pictures = loaded_pictures();
    for (QWidget* w : pictures)
        if (w && w->isVisible())
            remember_place(*w);
    frmdetailedpic::unload_if_loaded();
    frmbarpic::unload_if_loaded();
    Frmbarpic2::unload_if_loaded();
}

}  // namespace lumetrix
