#pragma once
// The first register of a block of live-window registers, as typed in the
// server window: the text's leading number, halves to even, kept within
// 0..62300 so that six blocks always lie inside the store.
#include <QString>
#include <cstdint>

namespace lumetrix {

constexpr std::int32_t block_base_max = 62300;

std::int32_t block_base_from_text(const QString& text);

}  // namespace lumetrix
