#pragma once
// The picture windows lay out in millimetres: a label goes where a drawing
// or layout places it, and one it does not place is hidden.
#include "varnox/display_list.h"

#include <optional>

class QLabel;

namespace lumetrix {

int mm_twips(double mm);
// Caption and place from where, shown; hidden when where is empty.
void place_label(QLabel* label, const std::optional<label_place>& where, bool auto_size);

}  // namespace lumetrix
