/*
 * Builds the chart and gauge scale values for each sensor system and writes a chosen gauge scale
 * onto a gauge model. Rudlex options are read from the shared rudlex_scales table at index n-1,
 * while the Zentor options are literal values in this file. Callers first pick a scale with
 * gauge_scale_option or load_gauge_scale and then hand it to apply_gauge_scale, the only function
 * here that touches a gauge.
 */
#include "sensorlogs/gauge_scales.h"

#include "instruments/gauge_models.h"

namespace lumetrix {

chart_scale chart_scale_option(sensor_system system, int n)
{
    static constexpr chart_scale zentor[3] = {{-10, 10, 11, 4}, {-20, 50, 15, 4}, {-30, 150, 19, 3}};
    // Out-of-range n falls back to option 3: n = 0 gives k = 3, which is Zentor -30..150 with 19/3
    // ticks, or Rudlex 0..150 with 7/4 ticks.
    const int k = n >= 1 && n <= 3 ? n : 3;
    if (system == sensor_system::rudlex) {
        const rudlex_scale& s = rudlex_scales[static_cast<std::size_t>(k - 1)];
        // The Rudlex table holds no minimum, so the chart range always starts at 0.
        return {0, s.max, s.major, s.minor};
    }
    return zentor[k - 1];
}

int gauge_scale_options(sensor_system system)
{
    return system == sensor_system::rudlex ? 3 : 4;
}

namespace {

// Red, yellow, green, yellow, red over 0..1200.
gauge_bands zentor_full_bands()
{
    return {5, {280, 400, 1040, 1120}, 4, {0xFF, 0xFFFF, 0x8000, 0xFFFF, 0xFF}, 5};
}

}  // namespace

std::optional<gauge_scale> gauge_scale_option(sensor_system system, int n)
{
    // The range check comes before any table lookup, so for Rudlex n - 1 is 0..2 and indexing
    // rudlex_scales stays in bounds.
    if (n < 1 || n > gauge_scale_options(system))
        return std::nullopt;
    if (system == sensor_system::rudlex) {
        const rudlex_scale& s = rudlex_scales[static_cast<std::size_t>(n - 1)];
        // Rudlex gauge scales carry no pointer style and no bands, so apply_gauge_scale leaves the
        // gauge's own settings for both.
        return gauge_scale{s.max, s.major, s.minor, std::nullopt, std::nullopt};
    }
    switch (n) {
    case 1:
        return gauge_scale{22, 11, 4, std::nullopt,
                           gauge_bands{4, {0, 13, 17, 22}, 4, {0xED05D6, 0x8000, 0xFFFF, 0xFF, 0}, 4}};
    case 2: return gauge_scale{150, 17, 3, std::nullopt, gauge_bands{1, {150, 0, 0, 0}, 1, {0xC0C0C0, 0, 0, 0, 0}, 1}};
    case 3:
        return gauge_scale{250, 10, 5, std::nullopt,
                           gauge_bands{5, {-7, 25, 31, 60}, 4, {0xFF, 0x8000, 0xFFFF, 0xFF, 0}, 4}};
    // Only n = 4 gets here, because of the range check above.
    default: return gauge_scale{1200, 11, 4, std::nullopt, zentor_full_bands()};
    }
}

gauge_scale load_gauge_scale(sensor_system system)
{
    if (system == sensor_system::rudlex)
        return *gauge_scale_option(system, 3);
    // Differs from Zentor option 4 in two ways: it has 6 minor ticks instead of 4, and it sets
    // pointer style 0.
    return {1200, 11, 6, 0, zentor_full_bands()};
}

void apply_gauge_scale(gauge_scale_model& gauge, const gauge_scale& scale, bool with_bands)
{
    // Without a pointer style, the style the gauge already has stays as it is.
    if (scale.pointer_style)
        gauge.setPointerStyle(*scale.pointer_style);
    gauge.setPositionMax(scale.max);
    gauge.setTickMajorCount(scale.major);
    gauge.setTickMinorCount(scale.minor);
    // Without bands, the gauge keeps its current sections.
    if (!with_bands || !scale.bands)
        return;
    const gauge_bands& bands = *scale.bands;
    gauge.setSectionCount(bands.count);
    // Gauge sections are numbered from 1 and the arrays from 0. With the full Zentor bands, ends
    // 1..4 become 280, 400, 1040, 1120, and colours 1..5 are all written.
    for (int k = 1; k <= bands.ends_set; ++k)
        gauge.setSectionEnd(k, bands.ends[static_cast<std::size_t>(k - 1)]);
    for (int k = 1; k <= bands.colours_set; ++k)
        gauge.setSectionColor(k, bands.colours[static_cast<std::size_t>(k - 1)]);
}

std::optional<quantity_look> zentor_quantity_look(int k)
{
    static constexpr quantity_look looks[5] = {
        {0, 0, -2, 1}, {0xC0C000, 3, -10, 2}, {0, 0, -20, 3}, {0, 0, 0, 4}, {0x808000, 3, -10, 2},
    };
    // Any k outside 1..5 gives no look.
    if (k < 1 || k > 5)
        return std::nullopt;
    return looks[k - 1];
}

}  // namespace lumetrix
