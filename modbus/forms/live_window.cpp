#include "modbus/forms/live_window.h"

#include "platform/controls.h"

#include <QLabel>

namespace lumetrix {

live_window::live_window(const live_design& design) : design_(design)
{
    set_client_size_twips(design.client_width, design.client_height);
    QWidget* c = client();
    set_back_color(c, live_back_colour);
    Label3 = add_label(c, QString::fromLatin1(design.window_caption), {4800, 240, design.title_width, 555},
                       {.font = arial(20.25, true), .fore = live_title_colour, .align = Qt::AlignCenter});
}

void live_window::Form_Load()
{
    setWindowTitle(QString::fromLatin1(design_.window_caption));
}

}  // namespace lumetrix
