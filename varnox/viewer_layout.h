#pragma once
// The Varnox viewer's layout arithmetic, widget-free: the window reads its
// controls' sizes, asks here and places them.
#include <vector>

namespace lumetrix {

// Tops (twips) of the channel check boxes laid out evenly in their frame:
// one per channel, the gaps between them equal. Empty when the boxes do not
// fit (the gap is no 16-bit number).
std::vector<int> channel_check_tops(int box_height, int channel_count, int frame_height, int frame_top);

}  // namespace lumetrix
