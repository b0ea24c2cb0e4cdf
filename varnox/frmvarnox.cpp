/*
 * Sizes the viewer in twips and, when a start file is set, shows it captioned with that file's
 * path.
 */
#include "varnox/frmvarnox.h"

#include "app/app_state.h"

using namespace lumetrix;

frmvarnox::frmvarnox()
{
    set_client_size_twips(14085, 8985);
}

void frmvarnox::Form_Load()
{
    setWindowTitle(caption_prefix);
    if (start_file.isEmpty())
        return;
    show_modeless();
    setWindowTitle(caption_prefix + QStringLiteral(" - ") + start_file);
    log_path = start_file;
}
