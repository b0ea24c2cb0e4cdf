/*
 * Builds a complete Varnox log as one string from log_options: a header of the engine's keys, the
 * chart keys, a STRUCTURE of ten tags and three record definitions, then DATA with LINEAR records
 * each second and, at seconds of the day divisible by polar_every, one POLAR record of each
 * diagram. Every value comes from hashing the second of the day with a slot number. That lets
 * linear_values and polar_samples, given the same engine, reproduce what generate_log wrote for
 * any second. polar_shape gives each diagram's noise-free curve from the firing positions, and
 * polar_sample adds drift and noise to it. write_log and write_bench_log put the finished string
 * on disk in one write.
 */
#include "tests/logs/varnox_log_generator.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

namespace varnox_test {

namespace {

// One STRUCTURE entry; generate_log writes UNIT and SCALE only when non-empty and COLOR for every
// tag but T0.
struct tag {
    const char* id;
    const char* name;
    const char* unit;   // "" when the tag has none
    const char* scale;  // "" when the tag has none
    const char* colour;
};

// T1..T7 are the LINEAR fields in record order, T8 and T9 the polar samples.
const tag tags[] = {
    {"T0", "TIME", "", "", "0"},
    {"T1", "Speed", "rpm", "1", "&HFF0000"},
    {"T2", "Thermo", "mV", "0.1", "&H008000"},
    {"T3", "DC level", "%", "1", "&H0000C0"},
    {"T4", "Alarm", "", "1", "&H808000"},
    {"T5", "Load", "%", "0.5", "&H00C0C0"},
    {"T6", "Oil temp", "C", "0.1", "&HC000C0"},
    {"T7", "Water temp", "C", "0.1", "&H004080"},
    {"T8", "Angular Signal", "mV", "1", "&H00FF00"},
    {"T9", "Angular Acceleration", "rad/s2", "0.01", "&HFF8000"},
};

// Centre of each LINEAR channel, in T1..T7 order; a base of 0 (Alarm) gets no noise, so that
// channel is always written as 0.
constexpr std::array<int, linear_channel_count> linear_bases{750, 4790, 42, 0, 85, 812, 655};
// Sample count of every POLAR record; firing_samples and polar_sample work in indices 0..255 of
// it.
constexpr int samples = 256;
constexpr double two_pi = 6.283185307179586;

// A well-mixed 32-bit hash: noise that depends only on where it is asked for.
std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A whole number from -span to span, fixed by the second and the slot.
int noise(int second, int slot, int span)
{
    // The slot is hashed on its own before it is combined with the scaled second, so neighbouring
    // seconds or slots give unrelated values while the same pair always gives the same one.
    const std::uint32_t h =
        mix(static_cast<std::uint32_t>(second) * 0x9E3779B1u ^ mix(static_cast<std::uint32_t>(slot)));
    // The modulus gives 2*span+1 outcomes shifted down by span; for span 30 that is 61 values,
    // -30..30, and for span 0 it is always 0.
    return static_cast<int>(h % static_cast<std::uint32_t>(2 * span + 1)) - span;
}

// Degrees of one engine cycle, used to map firing angles onto the 256 samples.
int cycle_degrees(const engine_design& engine)
{
    return engine.enginetype == 4 ? 720 : 360;
}

// The record's curve before noise: the thermosignal rises round each
// cylinder's firing position; the period of a sample shortens after each
// firing and every cylinder pulls a little differently.
std::vector<double> polar_shape(polar_diagram diagram, const engine_design& engine)
{
    const std::vector<int> firing = firing_samples(engine);
    // n is the cylinder count, one firing position each.
    const int n = static_cast<int>(firing.size());
    std::vector<double> shape(samples);
    if (diagram == polar_diagram::signal) {
        for (int i = 0; i < samples; ++i) {
            double v = 479;
            for (int k = 0; k < n; ++k) {
                // d is the circular distance to the firing sample: for i 250 and firing 2 it is
                // min(248, 8) = 8, so bumps wrap across the record's ends.
                int d = std::abs(i - firing[std::size_t(k)]);
                d = std::min(d, samples - d);
                // A Gaussian bump about 5 samples wide whose height grows with firing index k, 20
                // for the first cylinder and 23 for the second, on a base of 479.
                v += (20 + 3 * k) * std::exp(-(d / 5.0) * (d / 5.0));
            }
            shape[std::size_t(i)] = v;
        }
        return shape;
    }
    // The curve is centred on a value that falls as rated speed rises; for the default 750 it is
    // about 938.4.
    const double period = 703828.8288 / engine.ratedspeed;
    for (int i = 0; i < samples; ++i) {
        // The cosine completes n cycles across the record, one per cylinder.
        double v = period + 5 * std::cos(two_pi * n * i / samples);
        // The sector after each firing belongs to that cylinder.
        for (int k = 0; k < n; ++k) {
            const int from = firing[std::size_t(k)], to = firing[std::size_t((k + 1) % n)];
            // For the last cylinder the sector runs from its firing past sample 255 back to the
            // first firing, so the test wraps; when from equals to, the sector is empty and no
            // offset is added.
            const bool inside = from <= to ? (i >= from && i < to) : (i >= from || i < to);
            if (inside) {
                // Offset -2, 0 or +2 by k modulo 3, so cylinders differ.
                v += 2 * ((k % 3) - 1);
                break;
            }
        }
        shape[std::size_t(i)] = v;
    }
    return shape;
}

int polar_sample(const std::vector<double>& shape, polar_diagram diagram, int second, int i)
{
    // Distinct slot ranges keep the two diagrams' noise, and every sample's noise, independent; i
    // must lie in 0..255 for the shape lookup.
    const int slot = (diagram == polar_diagram::signal ? 1000 : 2000) + i;
    // A slow drift over the minutes, and a little noise on every sample.
    const double drift = diagram == polar_diagram::signal ? (second / 60) % 7 - 3 : noise(second, 999, 3);
    return static_cast<int>(std::lround(shape[std::size_t(i)] + drift)) + noise(second, slot, 2);
}

// Appends log text to a caller's string; it holds references to the string and the line end, so
// both must outlive it.
class writer {
public:
    writer(std::string& out, const std::string& line_end) : out_(out), end_(line_end) {}
    void line(std::string_view s)
    {
        out_ += s;
        out_ += end_;
    }
    void key(const char* name, std::string_view value)
    {
        out_ += '<';
        out_ += name;
        out_ += '>';
        out_ += value;
        out_ += "</";
        out_ += name;
        out_ += '>';
        out_ += end_;
    }
    void number(long long v)
    {
        // 24 bytes hold any long long in decimal, sign included, so to_chars cannot run out of
        // room.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void time(int second)
    {
        // Writes HH:MM:SS with no line end; two digits per field hold only while second is below
        // 360000, which generate_log keeps by stopping at 86400.
        const int h = second / 3600, m = second / 60 % 60, s = second % 60;
        const char text[8] = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10), ':',
                              char('0' + s / 10), char('0' + s % 10)};
        out_.append(text, 8);
    }

private:
    std::string& out_;
    const std::string& end_;
};

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string joined(const std::vector<int>& numbers)
{
    std::vector<std::string> words;
    for (int n : numbers)
        words.push_back(std::to_string(n));
    return joined(words);
}

}  // namespace

// NAME and UNIT of T1..T7 joined by a space; Alarm has no unit, so its title is the name alone.
const std::array<const char*, linear_channel_count> linear_titles{"Speed rpm", "Thermo mV",  "DC level %",  "Alarm",
                                                                  "Load %",    "Oil temp C", "Water temp C"};
// Same values as the SCALE texts of T1..T7 in tags.
const std::array<double, linear_channel_count> linear_scales{1, 0.1, 1, 1, 0.5, 0.1, 0.1};

// Matches the NAME of tag T8 or T9.
const char* diagram_name(polar_diagram diagram)
{
    return diagram == polar_diagram::signal ? "Angular Signal" : "Angular Acceleration";
}

std::vector<int> firing_samples(const engine_design& engine)
{
    std::vector<int> out;
    int angle = 0;
    for (int step : engine.firingangle) {
        angle += step;
        // Firing angles accumulate, are scaled from degrees to samples with truncation, and wrap
        // modulo 256; the default two-stroke engine gives 0, 42, 85, 128, 170, 213.
        out.push_back(angle * samples / cycle_degrees(engine) % samples);
    }
    return out;
}

std::array<int, linear_channel_count> linear_values(int second_of_day)
{
    std::array<int, linear_channel_count> out{};
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = linear_bases[k] + (linear_bases[k] ? noise(second_of_day, int(k), 30) : 0);
    return out;
}

std::vector<int> polar_samples(polar_diagram diagram, int second_of_day, const engine_design& engine)
{
    // The shape is rebuilt on each call; the values match generate_log, which computes the shape
    // once per log, as long as the engine is the same.
    const std::vector<double> shape = polar_shape(diagram, engine);
    std::vector<int> out;
    for (int i = 0; i < samples; ++i)
        out.push_back(polar_sample(shape, diagram, second_of_day, i));
    return out;
}

std::string generate_log(const log_options& options)
{
    std::string text;
    // Only a capacity guess, about 300 bytes a second with POLAR records and 60 without, plus room
    // for the header and structure.
    text.reserve(std::size_t(options.seconds) * (options.polar_every > 0 ? 300 : 60) + 4096);
    writer w(text, options.line_end);
    const engine_design& e = options.engine;

    w.line("<HEADER>");
    w.key("ENGINETYPE", std::to_string(e.enginetype));
    w.key("CYLCONF", std::to_string(e.cylconf));
    // NUMZYL is the count of firing angles, not a separate field of engine_design.
    w.key("NUMZYL", std::to_string(e.firingangle.size()));
    w.key("ALARMLEVEL", std::to_string(e.alarmlevel));
    w.key("PREALARMLEVEL", "1");
    w.key("RATEDSPEED", std::to_string(e.ratedspeed));
    w.key("OVERSPEED", std::to_string(e.overspeed));
    w.key("FIRINGORDER", joined(e.firingorder));
    w.key("FIRINGANGLE", joined(e.firingangle));
    w.key("FWVERS", "3.02");
    w.key("VERSION", "1.52");
    w.key("EVASNR", "VX-10442");
    w.key("DCALARMPERCENT", std::to_string(e.dcalarmpercent));
    w.key("LOGDATE", options.logdate);
    w.line("</HEADER>");
    w.key("XAXISMIN", "0");
    w.key("XAXISSPAN", "1");
    w.key("YAXISMIN", "0");
    w.key("YAXISSPAN", "1000");
    w.key("XAXISTICKS", "6");
    w.key("BACKGROUNDCOLOR", "&HC0C0C0");

    w.line("<STRUCTURE>");
    for (const tag& t : tags) {
        w.line(std::string("<") + t.id + ">");
        w.key("NAME", t.name);
        if (*t.unit)
            w.key("UNIT", t.unit);
        if (*t.scale)
            w.key("SCALE", t.scale);
        if (t.id != std::string_view("T0"))
            w.key("COLOR", t.colour);
        w.line(std::string("</") + t.id + ">");
    }
    w.line("<REC1>");
    w.key("LINEAR", "T0 T1 T2 T3 T4 T5 T6 T7");
    w.line("</REC1>");
    // REC2 and REC3 each define T0 followed by 256 copies of their sample tag, matching the 256
    // values written after the time.
    for (const auto& [rec, sample_tag] : {std::pair{"REC2", "T8"}, std::pair{"REC3", "T9"}}) {
        w.line(std::string("<") + rec + ">");
        std::string fields = "T0";
        for (int i = 0; i < samples; ++i)
            fields += std::string(" ") + sample_tag;
        w.key("POLAR", fields);
        w.line(std::string("</") + rec + ">");
    }
    w.line("</STRUCTURE>");

    // Both shapes are computed once and reused for every POLAR record of the log.
    const std::vector<double> signal = polar_shape(polar_diagram::signal, e);
    const std::vector<double> acceleration = polar_shape(polar_diagram::acceleration, e);
    w.line("<DATA>");
    // Clamped to one day, so a start late in the day or a long run yields fewer seconds and never
    // a time of 24:00:00 or later.
    const int end = std::min(options.first_second + options.seconds, 86400);
    for (int s = options.first_second; s < end; ++s) {
        // Only at exact hour boundaries, so a log starting mid-hour has no comment until the next
        // full hour.
        if (options.hourly_comments && s % 3600 == 0)
            w.line("<!-- hour " + std::to_string(s / 3600) + " started -->");
        // A count below 1 still writes one record; repeats carry the same time and the same
        // values.
        for (int repeat = 0; repeat < std::max(1, options.linear_per_second); ++repeat) {
            text += "<REC1>";
            w.time(s);
            for (int v : linear_values(s)) {
                text += ' ';
                w.number(v);
            }
            text += "</REC1>";
            text += options.line_end;
        }
        // The test uses the second of the day, not the offset from first_second, so a log starting
        // at second 5 with polar_every 10 has its first POLAR records at second 10.
        if (options.polar_every > 0 && s % options.polar_every == 0) {
            for (const auto& [rec, diagram, shape] : {std::tuple{"REC2", polar_diagram::signal, &signal},
                                                      std::tuple{"REC3", polar_diagram::acceleration, &acceleration}}) {
                text += std::string("<") + rec + ">";
                w.time(s);
                for (int i = 0; i < samples; ++i) {
                    text += ' ';
                    w.number(polar_sample(*shape, diagram, s, i));
                }
                text += std::string("</") + rec + ">";
                text += options.line_end;
            }
        }
    }
    w.line("</DATA>");
    return text;
}

bool write_log(const QString& path, const log_options& options)
{
    // The whole log is built in memory before the file is opened.
    const std::string text = generate_log(options);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when open succeeds and every byte is written; a short write returns false.
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

QString write_bench_log(const QString& folder, int hours)
{
    QString path = folder + QStringLiteral("/20240301Va_bench.xlg");
    log_options options;
    // generate_log caps the run at 86400 seconds, so more than 24 hours still yields one day.
    options.seconds = hours * 3600;
    if (write_log(path, options))
        return path;
    std::printf("cannot write %s\n", qPrintable(path));
    return {};
}

}  // namespace varnox_test
