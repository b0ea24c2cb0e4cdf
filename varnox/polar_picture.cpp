/*
 * Builds the polar window's picture as a display list of lines, texts and label places in picture
 * units. draw_scale lays down the fixed parts for a header: the engine circle with cylinder spokes
 * and labels, the x-y graph's axes and cylinder marks, and the reference and alarm circles and
 * lines. draw_polar_picture then adds one record: its samples' deviation from their mean, drawn
 * round the reference circle and along the graph, plus an absolute percentage curve for the
 * thermosignal. It reports which bar chart the record feeds, or a failure with its reason.
 */
#include "varnox/polar_picture.h"

#include "platform/debug_trace.h"
#include "platform/number_text.h"
#include "varnox/value_text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lumetrix {

namespace {

using namespace polar_design;

// The polar centre sits at (W / 5 + 5, H / 2), and the x-y graph's vertical axis stands at W / 2 -
// 10.
constexpr double W = width;
constexpr double H = height;
constexpr std::uint32_t black = 0;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t orange = 0x0080FF;
constexpr std::uint32_t yellow = 0x00FFFF;

const QString angular_signal = QStringLiteral("Angular Signal");
const QString angular_acceleration = QStringLiteral("Angular Acceleration");

// A full circle round the polar centre as 255 lines through 256 points.
void draw_circle(display_list& out, double radius, std::uint32_t colour)
{
    double px = 0, py = 0;
    // Takes 256 points, steps 0 to 255 of s0 each; point 0 is only remembered, so the first line
    // joins points 0 and 1.
    for (int i = 0; i <= 255; ++i) {
        const double x = W / 5 + std::cos(i * s0) * radius + 5;
        const double y = H / 2 + std::sin(i * s0) * radius;
        if (i > 0)
            out.line(px, py, x, y, colour);
        px = x, py = y;
    }
}

// A horizontal line over the x-y graph's range as 255 lines through 256 points.
void draw_graph_line(display_list& out, double y, std::uint32_t colour)
{
    // The rounded width is split into 255 equal pieces starting from x0.
    const double xi = x_width_rounded();
    for (int i = 1; i <= 255; ++i)
        out.line(xi / 255 * (i - 1) + x0, y, xi / 255 * i + x0, y, colour);
}

void draw_polyline(display_list& out, const std::vector<double>& xs, const std::vector<double>& ys,
                   std::uint32_t colour)
{
    for (std::size_t i = 1; i < xs.size(); ++i)
        out.line(xs[i - 1], ys[i - 1], xs[i], ys[i], colour);
}

// Keeps a drawn offset finite whatever the samples and scale: far beyond
// the picture either way, so nothing visible changes.
double bounded(double v)
{
    // A NaN would pass std::clamp unchanged, so it is mapped to 0 first; infinities clamp to
    // ±1e12.
    if (std::isnan(v))
        return 0;
    return std::clamp(v, -1e12, 1e12);
}

}  // namespace

QString cylinders_text(const log_header& header)
{
    if (header.cylconf == 2)
        return QString::number(header.numzyl) + QStringLiteral(" cylinder V - type");
    if (header.cylconf == 4)
        return QString::number(header.numzyl) + QStringLiteral(" cylinder in line");
    return QString();
}

int polar_design::x_width_rounded()
{
    return static_cast<int>(round_half_even(x_width));
}

double polar_design::reference_line_y()
{
    // Rounds H - 45, halves it and rounds again, then measures that up from the graph's base at H
    // - 15, close to where a zero deviation lands on the graph.
    return (H - 15) - static_cast<double>(round_half_even(static_cast<double>(round_half_even(H - 45)) / 2));
}

int drawn_cylinders(std::int16_t numzyl)
{
    return std::clamp<int>(numzyl, 0, 24);
}

std::optional<double> thermo_reference(const log_header& header)
{
    // The table is indexed by alarmlevel 0 to 5; any other level has no reference.
    static constexpr int alarm_table[] = {999, 25, 50, 100, 215, 430};
    if (header.alarmlevel < 0 || header.alarmlevel > 5)
        return std::nullopt;
    const int level = alarm_table[header.alarmlevel];
    // Only a dcalarmpercent of 80 to 199 scales the level. For example, alarmlevel 2 with 150
    // gives 50 * 150 / 100 = 75, while alarmlevel 2 with 200 stays at 50.
    if (header.dcalarmpercent >= 80 && header.dcalarmpercent <= 199)
        return static_cast<double>(level * header.dcalarmpercent) / 100;
    return level;
}

void draw_engine(display_list& out, const log_header& header, int mode)
{
    draw_circle(out, 37, black);
    // Only mode 2 draws spokes, cylinder labels and the engine texts; any other mode leaves the
    // bare circle and axes.
    if (mode == 2) {
        const int nz = drawn_cylinders(header.numzyl);
        // Points of the 45-unit spoke circle, starting at the top (pi / 2) and running
        // anticlockwise by s0 per step.
        std::array<double, 256> x45{}, y45{};
        for (int i = 0; i <= 255; ++i) {
            const double a = i * s0;
            x45[std::size_t(i)] = W / 5 + std::cos(pi / 2 + a) * 45 + 5;
            y45[std::size_t(i)] = H / 2 - std::sin(pi / 2 + a) * 45;
        }
        // Angle sums beyond the cycle (or negative) give steps outside the
        // table: their point comes from the same formula.
        std::map<std::int64_t, double> y_outside;
        const auto x_at = [&](std::int64_t step) {
            if (step >= 0 && step <= 255)
                return x45[std::size_t(step)];
            return W / 5 + std::cos(pi / 2 + double(step) * s0) * 45 + 5;
        };
        const auto y_at = [&](std::int64_t step) {
            if (step >= 0 && step <= 255)
                return y45[std::size_t(step)];
            const auto it = y_outside.find(step);
            return it != y_outside.end() ? it->second : H / 2 - std::sin(pi / 2 + double(step) * s0) * 45;
        };
        // The first cylinder's label always sits at the top, at radius 54.
        if (nz > 0)
            out.lblzyl[0] = label_place{header.firingorder[0], W / 5 + 5 + std::cos(pi / 2 - two_pi) * 54,
                                        H / 2 - std::sin(pi / 2) * 54};
        std::array<std::int64_t, 24> pos{};
        double p = 0;
        for (int c = 1; c < nz; ++c) {
            const double angle = header.firingangle[std::size_t(c)];
            // A four-stroke angle is halved before it becomes 255ths of a circle, because its
            // cycle spans 720 degrees; an angle of 90 adds 31.875 steps.
            p += header.enginetype == 4 ? (angle / 2) * 255 / 360 : angle * 255 / 360;
            const double a = p * s0;
            // The rounded step (31.875 gives 32) picks the spoke's table point, and that point's y
            // entry is replaced by the y of the unrounded angle.
            const std::int64_t step = round_half_even(p);
            const double y = H / 2 - std::sin(pi / 2 + a) * 45;
            if (step >= 0 && step <= 255)
                y45[std::size_t(step)] = y;
            else
                y_outside[step] = y;
            pos[std::size_t(c)] = step;
            // On a V engine, the labels of odd-numbered slots sit at radius 50 and the others at
            // 55.
            const double r = header.cylconf == 2 && c % 2 == 1 ? 50 : 55;
            out.lblzyl[std::size_t(c)] =
                label_place{header.firingorder[std::size_t(c)], W / 5 + std::cos(pi / 2 + a) * r + 5,
                            H / 2 - std::sin(pi / 2 + a) * r};
        }
        for (int j = 0; j < nz; ++j)
            out.line(centre_x, centre_y, x_at(pos[std::size_t(j)]), y_at(pos[std::size_t(j)]), black);
        if (header.enginetype == 2)
            out.print(5, 3, QStringLiteral("2 stroke engine 360 degrees"), black);
        else if (header.enginetype == 4)
            out.print(5, 3, QStringLiteral("4 stroke engine 720 degrees"), black);
        const QString cylinders = cylinders_text(header);
        if (!cylinders.isEmpty())
            out.print(5, 7, cylinders, black);
    }
    draw_xygraph(out, header, mode);
}

void draw_xygraph(display_list& out, const log_header& header, int mode)
{
    out.line(W / 2 - 10, H - 15, W / 2 - 10, 25, black);
    out.line(W / 2 - 8, H - 15, W - 2, H - 15, black);
    out.line(W / 2 - 10, 25, W / 2 - 11, 27, black);
    out.line(W / 2 - 10, 25, W / 2 - 9, 27, black);
    out.line(W - 2, H - 15, W - 4, H - 14, black);
    out.line(W - 2, H - 15, W - 4, H - 16, black);
    out.line(W - 5, H - 14, W - 5, H - 16, black);
    // Outside mode 2 the graph gets no cylinder marks and no degree labels.
    if (mode != 2)
        return;
    const int nz = drawn_cylinders(header.numzyl);
    if (nz >= 1) {
        out.line(x0, H - 15, x0, 30, black);
        out.lblzyl2[0] = label_place{header.firingorder[0], x0, 25};
        out.lbl0deg = label_place{QStringLiteral("0 deg."), x0, H - 12};
        out.lblenddeg = label_place{header.enginetype == 4 ? QStringLiteral("720 deg.") : QStringLiteral("360 deg."),
                                    W - 12, H - 12};
    }
    const double xi = x_width_rounded();
    std::int64_t d = 0;
    for (int c = 1; c < nz; ++c) {
        const double angle = header.firingangle[std::size_t(c)];
        // The offset is rounded after each angle is added, so every mark stands a whole number of
        // units from x0. A four-stroke angle is spread over 720 degrees of width, a two-stroke
        // angle over 360.
        d = round_half_even(header.enginetype == 4 ? double(d) + angle * xi / 720 : double(d) + xi / 360 * angle);
        out.line(x0 + double(d), H - 15, x0 + double(d), 30, black);
        out.lblzyl2[std::size_t(c)] = label_place{header.firingorder[std::size_t(c)], x0 + double(d),
                                                  header.cylconf == 2 && c % 2 == 1 ? 20.0 : 25.0};
    }
}

void draw_refcircle(display_list& out)
{
    draw_circle(out, 25, white);
}

void draw_refline(display_list& out)
{
    draw_graph_line(out, reference_line_y(), white);
    out.line(213, 5, 218, 5, white);
    out.print(220, 3, QStringLiteral("average value"), black);
}

void draw_almcircle(display_list& out)
{
    // Radius 40 is where a 100% thermosignal lands in draw_polar_picture.
    draw_circle(out, 40, orange);
    out.line(86, H - 4, 91, H - 4, orange);
    out.print(93, H - 6, QStringLiteral("Thermosignal 100% Alarmlevel"), black);
}

void draw_almline(display_list& out)
{
    draw_graph_line(out, H - 15 - 60, orange);
}

display_list draw_scale(const log_header& header)
{
    display_list out;
    draw_engine(out, header, 2);
    draw_refcircle(out);
    draw_refline(out);
    draw_almcircle(out);
    draw_almline(out);
    return out;
}

int legend_row(const std::vector<diagram_entry>& menu, const QString& name)
{
    // Counts the checked entries before the first one captioned name. For example, checked A,
    // unchecked B and checked C give row 1 for C. A name that is not found gets the count of all
    // checked entries.
    int row = 0;
    for (const diagram_entry& e : menu) {
        if (e.caption == name)
            return row;
        if (e.checked)
            ++row;
    }
    return row;
}

polar_outcome draw_polar_picture(display_list& out, const log_header& header, const log_record& rec,
                                 const polar_settings& settings, int legend_row)
{
    polar_outcome outcome;
    const std::size_t n = rec.values.size();
    if (n < 1)
        return outcome;

    std::vector<double> v(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto value = text_number(std::string_view(rec.values[i]));
        // Any sample that is not a finite number fails the whole record before anything is drawn;
        // the reason counts samples from 1.
        if (!value || !std::isfinite(*value)) {
            outcome.ok = false;
            outcome.failure = QStringLiteral("sample %1 is not a number").arg(i + 1);
            return outcome;
        }
        v[i] = *value;
        sum += *value;
    }
    const double m = sum / double(n);
    if (!std::isfinite(m)) {
        outcome.ok = false;
        outcome.failure = QStringLiteral("the samples' sum is beyond the number range");
        return outcome;
    }
    // One value has no step angle: it gives no line, only its legend.
    const double s = n > 1 ? two_pi / double(n - 1) : 0;
    debug_trace(QStringLiteral("mittelwert: ") + number_text(m).trimmed());

    const bool thermo = rec.name == angular_signal;
    const bool speed = rec.name == angular_acceleration;
    // The x-y graph holds one cycle of 256 samples.
    const std::size_t xy_count = std::min<std::size_t>(n, 256);
    const QString time = QString::fromLatin1(rec.time.data(), qsizetype(rec.time.size()));

    // A negative mean skips both deviation curves and the legend, but the thermosignal curve and
    // the bar choice still follow.
    if (m >= 0) {
        double f;
        // A setting of 999 means no override, and the record's first scale text gives the factor
        // instead; with no scale texts the factor is 0 and the curves lie on the reference.
        if (thermo && settings.scale_polar_t != 999)
            f = settings.scale_polar_t;
        else if (speed && settings.scale_polar_a != 999)
            f = settings.scale_polar_a;
        else
            f = rec.scales.empty() ? 0 : leading_number(std::string_view(rec.scales.front()));

        std::vector<double> xs(n), ys(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Sample 0 sits at the top, and later samples run clockwise.
            const double a = -s * double(i);
            // The deviation times the factor is the distance out from the reference circle at
            // radius 25, capped at 35 outward.
            double r = bounded((v[i] - m) * f);
            if (r > 35)
                r = 35;
            if (r < -40)
                r = -65;
            xs[i] = W / 5 + (r + 25) * std::cos(pi / 2 + a) + 5;
            ys[i] = H / 2 - (r + 25) * std::sin(pi / 2 + a);
        }
        draw_polyline(out, xs, ys, rec.colour);

        out.line(86, 3.0 * legend_row + 5, 91, 3.0 * legend_row + 5, rec.colour);
        out.print(93, 3.0 * legend_row + 3, rec.name + QStringLiteral(" (") + time + QStringLiteral(")"), black);

        xs.resize(xy_count), ys.resize(xy_count);
        for (std::size_t i = 0; i < xy_count; ++i) {
            xs[i] = x0 + x_width / 255 * double(i);
            // The curve is centred half-way up the graph; points that would rise above y 10 are
            // held at 10.
            ys[i] = (H - 15) - (H - 45) / 2 - bounded((v[i] - m) * f);
            if (ys[i] < 10)
                ys[i] = 10;
        }
        draw_polyline(out, xs, ys, rec.colour);
    }

    if (thermo) {
        const std::optional<double> t = thermo_reference(header);
        // Without a reference the thermosignal curve is skipped and no bar chart is chosen; only
        // the trace gives the reason.
        if (!t) {
            debug_trace(QStringLiteral("alarmlevel %1 has no alarm table value").arg(header.alarmlevel));
            return outcome;
        }
        std::vector<double> p(n);
        for (std::size_t i = 0; i < n; ++i)
            p[i] = bounded(std::abs(v[i] - 479) * 100 / *t);

        std::vector<double> xs(n), ys(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double a = -s * double(i);
            // 100% maps to radius 40, the orange alarm circle, and the radius is kept within ±60.
            double r = p[i] * 40 / 100;
            r = std::clamp(r, -60.0, 60.0);
            xs[i] = W / 5 + std::cos(pi / 2 + a) * r + 5;
            ys[i] = H / 2 - std::sin(pi / 2 + a) * r;
        }
        draw_polyline(out, xs, ys, yellow);

        out.line(146, 5, 151, 5, yellow);
        out.print(153, 3, QStringLiteral("Thermosignal abs. (") + time + QStringLiteral(")"), black);

        xs.resize(xy_count), ys.resize(xy_count);
        for (std::size_t i = 0; i < xy_count; ++i) {
            xs[i] = x0 + x_width / 255 * double(i);
            // 100% lands 60 units above the base, on the alarm line.
            ys[i] = (H - 15) - p[i] * 60 / 100;
            if (ys[i] < 10)
                ys[i] = 10;
        }
        draw_polyline(out, xs, ys, yellow);
        // The outcome names the bar chart for the caller: thermosignal here, and speed for an
        // Angular Acceleration record.
        outcome.bars = bar_chart::thermo;
    } else if (speed) {
        outcome.bars = bar_chart::speed;
    }
    return outcome;
}

}  // namespace lumetrix
