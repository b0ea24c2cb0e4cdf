/*
 * Lets the user pick the two polar scale factors and the difference-bar order, all kept in the
 * shared varnox_setup. Form_Load checks the options that match the current values. Each click
 * writes its value there at once. OK saves the values to the ini settings and unloads both bar
 * windows.
 */
#include "varnox/varnox_state.h"
#include "varnox/forms/frmSetupdiagrams.h"

#include "app/forms/artwork.h"
#include "platform/controls.h"
#include "varnox/forms/bar_picture.h"
#include "varnox/viewer_settings.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace lumetrix;

namespace {

void scale_frame(QGroupBox* frame, control_array<QRadioButton>& options)
{
    // Option i shows label i of scale_options, so the click index is also the index into that
    // table. Rows step 270 twips, and the ninth ends at 2715, inside the 2760-high frame.
    for (int i = 0; i <= 8; ++i)
        options[i] = add_option(frame, QString::fromLatin1(scale_options[std::size_t(i)].label),
                                {240, 300 + i * 270, 2160, 255});
}

}  // namespace

frmSetupdiagrams::frmSetupdiagrams()
{
    setWindowTitle(QStringLiteral("Setup diagrams"));
    setWindowIcon(artwork::window_icon());
    set_client_size_twips(7080, 5820);

    Frame2 = add_frame(client(), QStringLiteral("Polar display"), {120, 120, 6840, 3720});
    cmd_default = add_button(Frame2, QStringLiteral("settings from logfile"), {240, 300, 2400, 375});
    Frame_scale_t = add_frame(Frame2, QStringLiteral("Scale polardisplay   Thermosignal"), {240, 840, 3120, 2760});
    scale_frame(Frame_scale_t, Opt_scale_t);
    Frame_scale_a =
        add_frame(Frame2, QStringLiteral("Scale polardisplay   Angle acceleration"), {3480, 840, 3240, 2760});
    scale_frame(Frame_scale_a, Opt_scale);

    Frame1 = add_frame(client(), QStringLiteral("Difference diagrams"), {120, 3960, 6840, 1080});
    Opt_diffmode[0] =
        add_option(Frame1, QStringLiteral("Difference diagrams in engine geometric order "), {240, 300, 5400, 255});
    Opt_diffmode[1] =
        add_option(Frame1, QStringLiteral("Difference diagram in engine firing order"), {240, 660, 5400, 255});
    Cmd_ok = add_button(client(), QStringLiteral("OK"), {5745, 5280, 1215, 375});

    on_click(Opt_scale, this, &frmSetupdiagrams::Opt_scale_Click);
    on_click(Opt_scale_t, this, &frmSetupdiagrams::Opt_scale_t_Click);
    on_click(Opt_diffmode, this, &frmSetupdiagrams::Opt_diffmode_Click);
    on_click(cmd_default, this, &frmSetupdiagrams::cmd_default_Click);
    on_click(Cmd_ok, this, &frmSetupdiagrams::Cmd_ok_Click);
    set_dialog_keys(Cmd_ok);
    fix_border(fixed_border::dialog);
}

void frmSetupdiagrams::Form_Load()
{
    // Only modes 0 and 1 have an option; any other value leaves both unchecked.
    if (varnox_setup.speedbar_mode == 0 || varnox_setup.speedbar_mode == 1)
        Opt_diffmode[varnox_setup.speedbar_mode]->setChecked(true);
    // When scale_option_index returns no index, this call checks no option.
    if (const std::optional<int> a = scale_option_index(varnox_setup.scale_polar_a))
        Opt_scale[*a]->setChecked(true);
    if (const std::optional<int> t = scale_option_index(varnox_setup.scale_polar_t))
        Opt_scale_t[*t]->setChecked(true);
}

void frmSetupdiagrams::Opt_scale_Click(int index)
{
    // The change applies to the shared setup at once, without waiting for OK; only OK saves it.
    varnox_setup.scale_polar_a = scale_options[std::size_t(index)].factor;
}

void frmSetupdiagrams::Opt_scale_t_Click(int index)
{
    varnox_setup.scale_polar_t = scale_options[std::size_t(index)].factor;
}

void frmSetupdiagrams::Opt_diffmode_Click(int index)
{
    varnox_setup.speedbar_mode = std::int16_t(index);
}

void frmSetupdiagrams::cmd_default_Click()
{
    // Both scales go back to 999, and Form_Load reruns to check the matching option if
    // scale_option_index finds one.
    varnox_setup.scale_polar_t = 999;
    varnox_setup.scale_polar_a = 999;
    Form_Load();
}

void frmSetupdiagrams::Cmd_ok_Click()
{
    // The two bar windows are unloaded after saving, so their next load sets them up from the new
    // values.
    save_diagram_setup(ini_settings(), varnox_setup);
    frmbarpic::unload_if_loaded();
    Frmbarpic2::unload_if_loaded();
    unload();
}
