/*
 * Draws one header and record through the Varnox polar picture, both bar charts, the bar label
 * layout and the speed plot, and aborts on any non-finite coordinate, any bar index outside 0..255
 * or more than 24 bars. The header can be the log's own or one from made_up_engine, which
 * overwrites its engine fields with mostly plausible and sometimes arbitrary values. Both draw
 * from bytes_random, a generator whose seed is a hash of every input byte, so the same input
 * always replays the same sequence and any crash reproduces.
 */
#pragma once
// What both Varnox fuzz targets do with a record the second pass hands on:
// the polar picture and both bar charts, with the log's header and with an
// engine made up from the input bytes, every figure checked to be finite.
#include "instruments/plot_model.h"
#include "varnox/bar_values.h"
#include "varnox/log_header.h"
#include "varnox/log_record.h"
#include "varnox/polar_picture.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <iterator>

namespace varnox_fuzz {

using namespace lumetrix;

// A small deterministic generator seeded from the input.
struct bytes_random {
    std::uint64_t state;
    // FNV-1a over every input byte, so a change to any byte changes the whole sequence.
    explicit bytes_random(const std::uint8_t* data, std::size_t size) : state(1469598103934665603ull)
    {
        for (std::size_t i = 0; i < size; ++i)
            state = (state ^ data[i]) * 1099511628211ull;
        // Setting the low bit keeps the state nonzero: an xorshift step from zero would stay at
        // zero forever.
        state |= 1;
    }
    std::uint64_t next()
    {
        // One xorshift step with shifts 13, 7 and 17.
        state ^= state << 13, state ^= state >> 7, state ^= state << 17;
        return state;
    }
    // Inclusive at both ends and needs high >= low: in(-3, 30) picks among 34 values.
    int in(int low, int high) { return low + int(next() % std::uint64_t(high - low + 1)); }
    std::int16_t any16() { return std::int16_t(next()); }
    // Mostly the meaningful values, sometimes anything.
    std::int16_t pick(std::initializer_list<int> usual)
    {
        // One draw in four gives an arbitrary 16-bit value, otherwise one list entry; either way
        // pick uses exactly two next() calls.
        if (next() % 4 == 0)
            return any16();
        return std::int16_t(usual.begin()[next() % usual.size()]);
    }
};

inline log_header made_up_engine(log_header h, bytes_random& r)
{
    // One header in eight gets an arbitrary cylinder count, otherwise one in -3..30, which reaches
    // past the 24 slots below.
    h.numzyl = r.next() % 8 == 0 ? r.any16() : std::int16_t(r.in(-3, 30));
    h.enginetype = r.pick({2, 4, 0, 3});
    h.cylconf = r.pick({2, 4, 0, 3});
    h.alarmlevel = r.next() % 8 == 0 ? r.any16() : std::int16_t(r.in(-2, 7));
    h.dcalarmpercent = r.pick({0, 79, 80, 150, 199, 200});
    h.overspeed = r.pick({119, 120, 399, 400, 1399, 1400});
    static const char* const names[] = {"A1", "B1", "A12", "B", "1", "7", "x", "", "-3", "1e9", "&HFF"};
    // About half the firing order names are replaced; the rest stay as the log's header had them.
    for (std::size_t i = 0; i < 24; ++i) {
        h.firingangle[i] = r.next() % 3 == 0 ? r.any16() : std::int16_t(r.in(-720, 720));
        if (r.next() % 2 == 0)
            h.firingorder[i] = QString::fromLatin1(names[r.next() % std::size(names)]);
    }
    return h;
}

inline void require(bool ok)
{
    if (!ok)
        std::abort();
}

inline void check_finite(const display_list& d)
{
    for (const draw_op& op : d.ops) {
        if (op.what == draw_op::kind::line)
            require(std::isfinite(op.line.x1) && std::isfinite(op.line.y1) && std::isfinite(op.line.x2)
                    && std::isfinite(op.line.y2));
        else
            require(std::isfinite(op.text.x) && std::isfinite(op.text.y));
    }
    const auto check_label = [](const std::optional<label_place>& l) {
        require(!l || (std::isfinite(l->left) && std::isfinite(l->top)));
    };
    // All 24 pairs of cylinder labels and both end labels; absent labels pass.
    for (std::size_t i = 0; i < 24; ++i)
        check_label(d.lblzyl[i]), check_label(d.lblzyl2[i]);
    check_label(d.lbl0deg), check_label(d.lblenddeg);
}

inline void check_bars(const bar_values& b)
{
    for (int i : b.indexes)
        require(i >= 0 && i <= 255);
    require(b.absolute.size() <= 24 && b.difference.size() == b.absolute.size());
}

inline void draw_everything(const log_header& header, const log_record& rec, const polar_settings& polar,
                            const bar_settings& bars)
{
    display_list d = draw_scale(header);
    draw_polar_picture(d, header, rec, polar, 1);
    check_finite(d);
    check_bars(speed_bars(header, rec, bars));
    check_bars(thermo_bars(header, rec, bars));
    const bar_labels labels = bar_label_layout(header, bars.speedbar_mode, speed_label_span);
    for (const auto& l : labels.lbl_bar)
        require(!l || (std::isfinite(l->left) && l->left >= 38 && l->left <= 38 + speed_label_span));
    plot_model plot;
    const bar_plot_setup setup = speed_plot_setup(header);
    apply_plot_setup(plot, setup);
    // The speed bars are worked out again here, for the plot rather than for check_bars.
    show_bars(plot, setup, speed_bars(header, rec, bars));
}

}  // namespace varnox_fuzz
