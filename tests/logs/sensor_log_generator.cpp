/*
 * Builds Rudlex and Zentor column logs line by line. Each record is a 21-column time stamp, a
 * colon and a payload of fixed-width hex fields. generate_log writes a start line, an optional
 * parameter record and then one line per sensor for every second, using drifting values from a
 * seeded generator, so the same options always give the same bytes. Lines collect in a buffer of
 * about a megabyte that is handed to a sink, which either appends to a string or writes to a file.
 */
#include "tests/logs/sensor_log_generator.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <random>

namespace lumetrix::testlog {

namespace {

// Converts to Latin-1 and pads with spaces or cuts to exactly width characters, so the fields
// after it keep their columns; an empty text at width 8 becomes eight spaces.
std::string fixed_text(const QString& text, int width)
{
    std::string s = text.toLatin1().toStdString();
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

}  // namespace

std::string stamp(int first, int second_field, int year, int hour, int minute, int second)
{
    char buf[64];
    // For a four-digit year the stamp is 21 characters, e.g. " 12.03.2024 00:00:00 ".
    std::snprintf(buf, sizeof buf, " %02d.%02d.%04d %02d:%02d:%02d ", first, second_field, year, hour, minute, second);
    return buf;
}

std::string stamp(const QDateTime& moment, bool day_first)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // 12 March 2024 gives " 12.03.2024 ..." with day_first and " 03.12.2024 ..." without it.
    return day_first ? stamp(d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second())
                     : stamp(d.month(), d.day(), d.year(), t.hour(), t.minute(), t.second());
}

std::string record_line(const std::string& stamp_text, const std::string& payload)
{
    return stamp_text + ":" + payload;
}

std::string hex4(int value)
{
    char buf[16];
    // Only the low 16 bits are kept, so -200 comes out as "FF38".
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(value) & 0xFFFFu);
    return buf;
}

std::string hex2(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(value) & 0xFFu);
    return buf;
}

std::string rudlex_sensor_payload(int sensor, const std::array<int, 8>& fields, bool short_form)
{
    // Sensor codes are zero-based in the record: sensor 16 is written as "0F".
    std::string p = hex2(sensor - 1);
    for (int i = 0; i < 6; ++i)
        p += hex4(fields[static_cast<std::size_t>(i)]);
    p += "00A1000000FF";  // positions 27-38: status words the reader skips
    // The short form leaves out the two temperatures, which the full form appends for 46
    // characters in all.
    if (short_form)
        return p.substr(0, 40);
    p += hex4(fields[6]);
    p += hex4(fields[7]);
    return p;
}

std::string zentor_sensor_payload(int sensor, const std::array<int, 5>& fields)
{
    std::string p = hex2(sensor - 1);
    p += hex2(fields[0]);
    for (int i = 1; i < 5; ++i)
        p += hex4(fields[static_cast<std::size_t>(i)]);
    return p;
}

std::string parameter_payload(sensor_system system, const evaluator_parameters& p)
{
    // The reader finds values by position: 46 characters of header fields come first, then
    // four-digit values, 18 for Rudlex (118 characters) and 8 for Zentor (78).
    std::string s = "81";
    s += fixed_text(p.eva_idcode, 5);
    s += fixed_text(p.eva_ver, 13);
    s += "0000000000000000";  // positions 21-36
    s += fixed_text(p.eva_snr, 8);
    s += hex2(p.eva_nrsens);
    if (system == sensor_system::rudlex) {
        // The order of this list is the order of the values in the record.
        for (int v : {p.almlevel, p.prealarmlevel, p.talmlevel, p.talmplevel, p.trsdirty, p.trshyst, p.opalimit,
                      p.malarmlevel2, p.alm2sensor, p.td_ssens, p.td_nsens, p.td_ena, p.td_alarmlevel, p.td_palarmlevel,
                      p.td_almena, p.td_talminh, p.talmlevel2, p.talmplevel2})
            s += hex4(v);
    } else {
        for (int v : {p.almlevel, p.prealarmlevel, p.talmlevel, p.talmplevel, p.malarmlevel2, p.alm2sensor,
                      p.talmlevel2, p.talmplevel2})
            s += hex4(v);
    }
    return s;
}

evaluator_parameters generated_parameters(sensor_system system, int sensors)
{
    evaluator_parameters p;
    p.eva_nrsens = static_cast<std::int16_t>(sensors);
    if (system == sensor_system::rudlex) {
        p.eva_idcode = QStringLiteral("05R12");
        p.eva_ver = QStringLiteral("RU 4.21 2023 ");
        p.eva_snr = QStringLiteral("R0047113");
        p.almlevel = 70;
        p.prealarmlevel = 50;
        p.talmlevel = 95;
        p.talmplevel = 90;
        p.trsdirty = 300;
        p.trshyst = 20;
        p.opalimit = 15;
        p.malarmlevel2 = 100;
        p.alm2sensor = 3;
        p.td_ssens = 1;
        p.td_nsens = static_cast<std::int16_t>(sensors);
        p.td_ena = 1;
        p.td_alarmlevel = 60;
        p.td_palarmlevel = 40;
        p.td_almena = 1;
        p.td_talminh = -200;
        p.talmlevel2 = 1000;
        p.talmplevel2 = 950;
    } else {
        p.eva_idcode = QStringLiteral("07K19");
        p.eva_ver = QStringLiteral("ZE 2.03 2022 ");
        p.eva_snr = QStringLiteral("Z0004711");
        p.almlevel = 80;
        p.prealarmlevel = 60;
        p.talmlevel = 900;
        p.talmplevel = 850;
        p.malarmlevel2 = 0;
        p.alm2sensor = 2;
        p.talmlevel2 = -50;
        p.talmplevel2 = 1000;
    }
    return p;
}

std::int64_t generate_log(const log_options& o, const std::function<void(const std::string&)>& sink)
{
    std::mt19937 rng(o.seed);
    // Gives an integer in [-span, span]: for span 2, rng() % 5 lies in 0..4, and subtracting 2
    // gives -2..2.
    auto jitter = [&](int span) { return static_cast<int>(rng() % static_cast<unsigned>(2 * span + 1)) - span; };
    std::int64_t lines = 0;
    std::string chunk;
    chunk.reserve(1 << 20);
    auto put = [&](const std::string& line) {
        chunk += line;
        chunk += o.line_end;
        ++lines;
        // The chunk goes to the sink once it reaches 1,048,064 bytes, so a long log never sits in
        // memory whole.
        if (chunk.size() >= (1u << 20) - 512) {
            sink(chunk);
            chunk.clear();
        }
    };

    const std::string first = stamp(o.start, o.day_first);
    put(first + " Logfile started, evaluator power on");
    if (o.parameter_record)
        put(record_line(first, parameter_payload(o.system, generated_parameters(o.system, o.sensors))));

    // Slowly drifting values per sensor, so the chart shows realistic curves.
    std::array<int, 16> temperature{};
    // Starting values rise by 15 per sensor, from 650 for sensor 1 up to 875 for sensor 16.
    for (int s = 0; s < 16; ++s)
        temperature[static_cast<std::size_t>(s)] = 650 + 15 * s;
    for (int t = 0; t < o.seconds; ++t) {
        const QDateTime moment = o.start.addSecs(t);
        const std::string st = stamp(moment, o.day_first);
        // There is no event at t = 0; with events every 3600 seconds, t = 3600 names sensor 1 + (1
        // % sensors), which is sensor 2 for 16 sensors.
        if (o.event_every_seconds > 0 && t > 0 && t % o.event_every_seconds == 0)
            put(st + " Alarm reset sensor " + std::to_string(1 + t / o.event_every_seconds % o.sensors)
                + " oil temp. 85\xB0" "C");
        for (int s = 1; s <= o.sensors; ++s) {
            int& temp = temperature[static_cast<std::size_t>(s - 1)];
            // The drift is at most 2 per second, clamped to the range 400..950.
            temp = std::clamp(temp + jitter(2), 400, 950);
            if (o.system == sensor_system::rudlex) {
                // The fourth field is temp / 10 and the seventh the raw temp, so they agree; the
                // eighth may be negative.
                const std::array<int, 8> f{
                    120 + jitter(30), 10 + jitter(5), 1000 + jitter(40), temp / 10, 20 + jitter(10),
                    960 + jitter(20), temp,           jitter(40)};
                put(record_line(st, rudlex_sensor_payload(s, f)));
            } else {
                const std::array<int, 5> f{40 + jitter(10), temp, 120 + jitter(15), 95 + jitter(5), 280 + jitter(20)};
                put(record_line(st, zentor_sensor_payload(s, f)));
            }
        }
    }
    if (!chunk.empty())
        sink(chunk);
    // The count includes the start and parameter lines: one sensor for 60 seconds with no events
    // gives 62.
    return lines;
}

std::string generate_log(const log_options& options)
{
    std::string text;
    generate_log(options, [&](const std::string& chunk) { text += chunk; });
    return text;
}

bool write_log(const QString& path, const log_options& options)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = true;
    generate_log(options, [&](const std::string& chunk) {
        // After a short write, ok turns false, but generation still runs to the end.
        if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size()))
            ok = false;
    });
    // The result also requires the final flush to succeed; QFile closes the file when it goes out
    // of scope.
    return ok && file.flush();
}

}  // namespace lumetrix::testlog
