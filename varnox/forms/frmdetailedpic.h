#pragma once
// The polar picture window: the scale and the records of one moment, kept as
// a display list that every paint replays, so the picture survives being
// covered. The cylinder and angle labels stand where the list places them.
#include "platform/control_array.h"
#include "platform/form.h"
#include "varnox/display_list.h"
#include "varnox/log_header.h"

class QLabel;

namespace lumetrix {
class picture_surface;
}

class frmdetailedpic : public lumetrix::window<frmdetailedpic> {
    Q_OBJECT
public:
    frmdetailedpic();

    lumetrix::control_array<QLabel> Lblzyl{0, 23};
    lumetrix::control_array<QLabel> Lblzyl2{0, 23};
    QLabel* Lbl0deg;
    QLabel* Lblenddeg;
    QLabel* Image1;

    // A cleared picture with the scale of this engine; its labels placed.
    void draw_scale(const lumetrix::log_header& header);
    // The list the records are drawn into; call picture_changed() after.
    lumetrix::display_list& picture() { return picture_; }
    void picture_changed();

protected:
    void Form_Resize() override;

private:
    void place_labels();

    lumetrix::picture_surface* surface_;
    lumetrix::display_list picture_;
    lumetrix::log_header header_;
    QSize drawn_size_;
};
