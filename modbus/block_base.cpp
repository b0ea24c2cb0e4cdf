/*
 * Reads a block base: the leading number, rounded half to even, then clamped in 64 bits to
 * 0..62300, so "99999" gives 62300.
 */
#include "modbus/block_base.h"

#include "platform/number_text.h"

#include <algorithm>

namespace lumetrix {

std::int32_t block_base_from_text(const QString& text)
{
    const std::int64_t n = round_half_even(leading_number(text));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, block_base_max));
}

}  // namespace lumetrix
