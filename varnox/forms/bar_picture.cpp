#include "varnox/forms/bar_picture.h"

#include "app/forms/artwork.h"
#include "instruments/iPlotX.h"
#include "platform/controls.h"
#include "varnox/forms/label_places.h"

#include <QLabel>

namespace lumetrix {

namespace {

constexpr int plot_left = 1500;  // twips

}  // namespace

bar_picture::bar_picture(const design& d) : design_(d)
{
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(13890, 7275);
    set_back_color(client(), 0xC0C0C0);

    plot_ = new iPlotX(client());
    plot_->setObjectName(QString::fromLatin1(d.plot_name));
    // The names under the bars stand where the bars of a plot spanning the
    // whole width would be; our plot keeps its axes and legend inside its
    // box, so it starts further right to bring its bars over their names.
    place_twips(plot_, plot_left, 0, 13890 - plot_left, mm_twips(114.6));

    const look grey{.back = 0xC0C0C0};
    Lbl_zyl = add_label(client(), QStringLiteral("Cylinder"), {mm_twips(2.1), mm_twips(116.4), 900, 255}, grey);
    const look bar_look{.font = vb_font(QStringLiteral("Microsoft Sans Serif"), 6.75), .back = 0xC0C0C0};
    for (int i = 0; i <= 23; ++i) {
        Lbl_bar[i] = add_label(client(), QString(), {0, 0, mm_twips(6.6), mm_twips(4.5)}, bar_look);
        Lbl_bar[i]->hide();
    }
    Lbl_time = add_label(client(), QString(), {mm_twips(220.1), mm_twips(122.8), 0, 255}, grey);
    Lbl_mtyp1 = add_label(client(), QStringLiteral("Label1"), {0, 0, 0, 255}, grey);
    Lbl_mtyp2 = add_label(client(), QStringLiteral("Label2"), {0, 0, 0, 255}, grey);
    Lbl_mtyp1->hide();
    Lbl_mtyp2->hide();
    fix_border(fixed_border::single);
}

void bar_picture::set_up(const log_header& header)
{
    apply_plot_setup(*plot_, design_.setup(header));
}

void bar_picture::place_labels(const log_header& header, std::int16_t speedbar_mode)
{
    const bar_labels labels = bar_label_layout(header, speedbar_mode, design_.label_span);
    for (int i = 0; i <= 23; ++i)
        place_label(Lbl_bar[i], labels.lbl_bar[std::size_t(i)], false);
    place_label(Lbl_mtyp1, labels.mtyp1, true);
    place_label(Lbl_mtyp2, labels.mtyp2, true);
}

void bar_picture::show_record(const log_header& header, const bar_values& bars)
{
    if (bars.result == bar_values::state::failed)
        return;
    // The x span and speed axis follow the engine drawn now, not the one the
    // window was loaded with.
    show_bars(*plot_, design_.setup(header), bars);
    Lbl_time->setText(bars.time_caption);
    Lbl_time->adjustSize();
}

}  // namespace lumetrix

using namespace lumetrix;

frmbarpic::frmbarpic() : window({"iPlotX_angle", speed_label_span, &speed_plot_setup})
{
    iPlotX_angle = &plot();
}

Frmbarpic2::Frmbarpic2() : window({"iPlotX_thermo", thermo_label_span, &thermo_plot_setup})
{
    iPlotX_thermo = &plot();
}
