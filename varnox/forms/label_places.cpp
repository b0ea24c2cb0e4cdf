/*
 * Puts a label's caption and position, given in millimetres and turned into twips, on the label,
 * and hides any label that has no position.
 */
#include "varnox/forms/label_places.h"

#include "platform/form.h"

#include <QLabel>
#include <cmath>

namespace lumetrix {

int mm_twips(double mm)
{
    // Rounds half away from zero, so a product of 2.5 twips becomes 3.
    return static_cast<int>(std::lround(mm * twips_per_mm));
}

void place_label(QLabel* label, const std::optional<label_place>& where, bool auto_size)
{
    if (!where) {
        label->hide();
        return;
    }
    label->setText(where->caption);
    if (auto_size)
        label->adjustSize();
    move_twips(label, mm_twips(where->left), mm_twips(where->top));
    label->show();
}

}  // namespace lumetrix
