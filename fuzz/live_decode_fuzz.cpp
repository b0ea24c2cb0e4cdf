// Arbitrary function-16 frames written into a register store, then what a
// live tick of both windows makes of the blocks: the Varnox copy, view,
// chart sample, bar plots, dial and displays; the Rudlex copy, gauges, chart
// sample, relay LEDs and COT diagrams. Every model is painted afterwards.
//
// Input: one byte of options (counts, gauge quantity, decimal point), the two
// block bases (16 bits each, beyond the store too), then frames. A frame
// starts with a byte h: below 0x80 a well-formed write of h registers (start,
// then the values); from 0x80 on h - 0x7F bytes taken as they are. After every
// frame both windows tick (24 frames at most: enough to wrap every chart ring).
#include "instruments/gauge_models.h"
#include "instruments/instrument_painters.h"
#include "instruments/plot_model.h"
#include "instruments/strip_chart_model.h"
#include "modbus/frame_codec.h"
#include "modbus/live_design.h"
#include "modbus/live_feed.h"
#include "modbus/register_store.h"
#include "modbus/rudlex_live.h"
#include "modbus/varnox_live.h"
#include "sensorlogs/cot_diagram.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

using namespace lumetrix;

namespace {

// Aborting makes the fuzzer record the input as a crash whenever a checked rule fails.
void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Reads the input front to back; zeros once it runs out.
struct input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    // Past the end every read yields 0, so a short input still decodes into options, bases and
    // frames made of zeros.
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::uint16_t word()
    {
        // The high byte is read in its own statement because the order of the two byte() calls
        // inside one expression would be unspecified. Bytes 0x12 0x34 give 0x1234.
        const std::uint8_t high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }
};

// Small rings, so that a few ticks already wrap them.
constexpr int ring_rows = 7;

// Models of one Varnox slot: tick decodes the block at a base into rec and drives every model from
// it, and paint draws them all into one area.
struct varnox_slot {
    LiveRec rec;
    strip_chart_model chart;
    plot_model speed_plot, thermo_plot;
    angular_gauge_model dial;
    linear_gauge_model thermo_gauge;
    seven_segment_model speed_digits, thermo_digits;
    analog_display_model t_mv;
    led_model alarm, prealarm, ready;

    explicit varnox_slot(bool installed, bool th_sel)
    {
        rec.th_sel = th_sel ? 1 : 0;
        // A slot without a system only has its chart deactivated. It is never ticked, so its
        // models stay in their default state and are only painted.
        if (!installed) {
            chart.setChartActive(false);
            return;
        }
        for (const varnox_channel_design& ch : varnox_channels)
            chart.AddChannel(QString::fromLatin1(ch.title), ch.colour, 0, 1);
        // The capacity of ring_rows (7) makes the ring wrap after a few ticks within the 24-frame
        // limit.
        chart.setSampleCapacity(ring_rows);
        chart.SetYAxisRange(0, 150);
        setup_cylinder_plot(speed_plot, cylinder_plot::speed, rec.n_cyl);
        setup_cylinder_plot(thermo_plot, cylinder_plot::thermo, rec.n_cyl);
        dial.setPositionMax(2000);
    }

    void tick(const register_store& store, std::int32_t base)
    {
        const varnox_copy copy = read_regs(store, base, rec);
        require(rec.n_cyl <= live_max_cylinders);
        // When the block was copied, the cut flag must match exactly the case where the reported
        // cylinder count exceeds live_max_cylinders.
        if (copy.copied)
            require(copy.cylinders_cut() == (copy.reported_cylinders > live_max_cylinders));
        const varnox_view view = view_of(rec);
        for (double v : view.sample)
            require(std::isfinite(v));
        const int before = chart.RowCount();
        const int row = feed_varnox_sample(chart, view);
        // A negative row means no sample was added, so the row count must be unchanged; otherwise
        // the ring must never hold more than its capacity.
        require(row < 0 ? chart.RowCount() == before : chart.RowCount() <= ring_rows);
        dial.setPosition(view.rpm);
        speed_digits.setValue(view.rpm);
        thermo_gauge.setPosition(view.thermo);
        thermo_digits.setValue(view.thermo);
        t_mv.setValue(view.t_mv);
        alarm.setActive(view.leds.alarm);
        prealarm.setActive(view.leds.prealarm);
        ready.setActive(view.leds.ready);
        for (const cylinder_bars& bars : {speed_bars(rec), thermo_bars(rec)}) {
            require(bars.bars.size() <= std::size_t(live_max_cylinders));
            // Each bar set spans one more than its bar count, so with 4 bars the span must be 5.
            require(bars.span == double(bars.bars.size()) + 1);
        }
        draw_cylinder_bars(speed_plot, speed_bars(rec));
        draw_cylinder_bars(thermo_plot, thermo_bars(rec));
    }

    void paint(QPainter& p, const QRectF& area) const
    {
        paint_strip_chart(p, area, chart);
        paint_plot(p, area, speed_plot);
        paint_plot(p, area, thermo_plot);
        paint_angular_gauge(p, area, dial);
        paint_linear_gauge(p, area, thermo_gauge);
        paint_seven_segment(p, area, speed_digits);
        paint_seven_segment(p, area, thermo_digits);
        paint_analog_display(p, area, t_mv);
        for (const led_model* led : {&alarm, &prealarm, &ready})
            paint_led(p, area, *led, led_shape::round);
    }
};

struct rudlex_slot {
    LiveRecRU rec;
    strip_chart_model chart;
    std::array<linear_gauge_model, live_sensors> gauges;
    std::array<QString, live_sensors> gauge_texts;
    plot_model cot, diff;
    cot_picture cot_shown;
    led_model alarm, prealarm, ready;

    explicit rudlex_slot(bool installed)
    {
        // The COT plots are set up before the installed check, so slots without a system paint
        // set-up plots too.
        cot_setup(cot, diff);
        if (!installed) {
            chart.setChartActive(false);
            return;
        }
        for (int i = 0; i < live_sensors; ++i)
            for (int c = 0; c < rudlex_quantities; ++c) {
                const live_line_look line = rudlex_channel_line(c);
                chart.AddChannel(rudlex_channel_title(i, c), rudlex_sensor_colours[std::size_t(i)], line.style,
                                 line.width);
            }
        chart.setSampleCapacity(ring_rows);
        chart.SetYAxisRange(0, 150);
        for (linear_gauge_model& g : gauges)
            g.setPositionMax(150);
    }

    void tick(const register_store& store, std::int32_t base, int gauge_option, QChar decimal_point)
    {
        // Gauges and relay LEDs change only when the block reads successfully. The chart sample
        // and the COT diagram below are taken from rec in every case, so they may reflect values
        // left from an earlier tick.
        if (read_regs_RU(store, base, rec)) {
            // An option with no quantity (9, per the caller) returns null and leaves the gauges
            // and their texts as they were.
            if (const live_quantity* q = quantity_of_gauge_option(gauge_option)) {
                const auto cells = gauge_cells(rec, *q, decimal_point);
                for (int i = 0; i < live_sensors; ++i) {
                    require(std::isfinite(cells[std::size_t(i)].position));
                    show_gauge(gauges[std::size_t(i)], cells[std::size_t(i)]);
                    gauge_texts[std::size_t(i)] = cells[std::size_t(i)].text;
                }
            }
            const relay_leds leds = relay_leds_RU(rec);
            alarm.setActive(leds.alarm);
            prealarm.setActive(leds.prealarm);
            ready.setActive(leds.ready);
        }
        for (double v : chart_sample_RU(rec))
            require(std::isfinite(v));
        const int before = chart.RowCount();
        const int row = feed_rudlex_sample(chart, rec);
        require(row < 0 ? chart.RowCount() == before : chart.RowCount() <= ring_rows);

        const cot_inputs in = live_cot_inputs(rec);
        const cot_picture p = cot_diagram(in.first, in.count, in.limit, in.temperatures, in.deviations, decimal_point);
        require(p.temperatures.size() <= std::size_t(live_sensors));
        if (p.drawn) {
            // A drawn picture must name sensors within 1 to live_sensors, in order, and span one
            // more than its temperature count.
            require(p.first_sensor >= 1 && p.last_sensor <= live_sensors && p.first_sensor <= p.last_sensor);
            require(p.x_span == int(p.temperatures.size()) + 1);
        }
        cot_apply(p, cot, diff);
        // The last drawn picture is kept, so the painted texts come from it even when later ticks
        // draw nothing.
        if (p.drawn)
            cot_shown = p;
    }

    void paint(QPainter& painter, const QRectF& area) const
    {
        paint_strip_chart(painter, area, chart);
        for (const linear_gauge_model& g : gauges)
            paint_linear_gauge(painter, area, g);
        paint_plot(painter, area, cot);
        paint_plot(painter, area, diff);
        for (const led_model* led : {&alarm, &prealarm, &ready})
            paint_led(painter, area, *led, led_shape::rectangle);
        for (const QString& text : {cot_shown.range_text, cot_shown.temperature_text, cot_shown.deviation_text})
            painter.drawText(area, text);
        for (const QString& text : gauge_texts)
            painter.drawText(area, text);
    }
};

void ensure_gui()
{
    // The arguments are static because the application object keeps referring to argc and argv for
    // its lifetime. The static lambda creates a single QGuiApplication per process, on the first
    // input, offscreen unless a platform is already chosen.
    static int argc = 1;
    static char name[] = "live_decode_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

// A well-formed function-16 frame of `quantity` registers from the input.
std::vector<std::uint8_t> write_frame(input& in, int quantity)
{
    // The frame is an MBAP header followed by the write: transaction 1, protocol 0, and a length
    // byte of 7 + 2q covering unit, function, start, quantity, byte count and data. Then come unit
    // 1, function 16, start, quantity and a byte count of 2q. For q = 3 the length is 13 and the
    // frame is 19 bytes.
    const std::uint16_t start = in.word();
    std::vector<std::uint8_t> frame = {0,
                                       1,
                                       0,
                                       0,
                                       0,
                                       static_cast<std::uint8_t>(7 + 2 * quantity),
                                       1,
                                       16,
                                       static_cast<std::uint8_t>(start >> 8),
                                       static_cast<std::uint8_t>(start),
                                       0,
                                       static_cast<std::uint8_t>(quantity),
                                       static_cast<std::uint8_t>(2 * quantity)};
    for (int j = 0; j < quantity; ++j) {
        const std::uint16_t value = in.word();
        frame.push_back(static_cast<std::uint8_t>(value >> 8));
        frame.push_back(static_cast<std::uint8_t>(value));
    }
    return frame;
}

}  // namespace

// The font configuration keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions()  // NOLINT(bugprone-reserved-identifier): LSan's name
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensure_gui();
    // The store is allocated once and cleared on every input, so no run depends on what earlier
    // inputs wrote.
    static register_store* store = new register_store;
    store->clear();

    input in{data, size};
    const std::uint8_t options = in.byte();
    // Option bits: the low part and the part from bit 3 up give slot counts from 1 to live_slots,
    // bit 0x40 selects th_sel, and bit 0x80 selects a decimal comma.
    const int varnox_count = 1 + options % live_slots;
    const int rudlex_count = 1 + (options >> 3) % live_slots;
    const bool th_sel = options & 0x40;
    const QChar decimal_point = options & 0x80 ? QLatin1Char(',') : QLatin1Char('.');
    const int gauge_option = in.byte() % 10;  // 9: a quantity that does not exist
    // Bases are 16-bit, 0 to 65535. Adding the block size times the slot can carry a block past
    // the store's end.
    const std::int32_t varnox_base = in.word();
    const std::int32_t rudlex_base = in.word();

    // Every slot of both windows, the ones without a system too.
    std::vector<std::unique_ptr<varnox_slot>> varnox;
    std::vector<std::unique_ptr<rudlex_slot>> rudlex;
    for (int slot = 0; slot < live_slots; ++slot) {
        varnox.push_back(std::make_unique<varnox_slot>(slot < varnox_count, th_sel));
        rudlex.push_back(std::make_unique<rudlex_slot>(slot < rudlex_count));
    }

    std::vector<std::uint8_t> reply;
    // At most 24 frames, ending early once the input runs out.
    for (int frames = 0; !in.done() && frames < 24; ++frames) {
        const std::uint8_t h = in.byte();
        std::vector<std::uint8_t> frame;
        // Below 0x80 the byte is a register count, possibly 0. From 0x80 on it gives h - 0x7F raw
        // bytes, so 0x80 gives 1 byte and 0xFF gives 128.
        if (h < 0x80) {
            frame = write_frame(in, h);
        } else {
            for (int k = 0; k < h - 0x7F; ++k)
                frame.push_back(in.byte());
        }
        reply.clear();
        // The frame is answered against the store, which an accepted write changes. The reply
        // itself is not checked here.
        answer_frame(frame, *store, reply);
        // Only the installed slots tick, each reading the block one block size further on.
        for (int slot = 0; slot < varnox_count; ++slot)
            varnox[std::size_t(slot)]->tick(*store, varnox_base + varnox_block_size * slot);
        for (int slot = 0; slot < rudlex_count; ++slot)
            rudlex[std::size_t(slot)]->tick(*store, rudlex_base + rudlex_block_size * slot, gauge_option,
                                            decimal_point);
    }

    // A small image serves only as a painting target: every model is painted into the same area.
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QRectF area(0, 0, 240, 160);
    // The first slot and the last (not installed unless all six are): the
    // others are drawn by the same code from the same kind of models.
    for (const std::size_t slot : {std::size_t(0), std::size_t(live_slots - 1)}) {
        varnox[slot]->paint(painter, area);
        rudlex[slot]->paint(painter, area);
    }
    return 0;
}
