#pragma once
// Builds Rudlex and Zentor column logs: single lines for table tests and whole
// realistic logs (parameter record, one line per sensor per second, event
// lines now and then) for tests, the benchmarks, fuzz seeds and sample_logs.
#include "sensorlogs/sensorlogs_state.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lumetrix::testlog {

// " dd.mm.yyyy hh:nn:ss " (21 columns), the fields in the given order.
std::string stamp(int first, int second_field, int year, int hour, int minute, int second);
std::string stamp(const QDateTime& moment, bool day_first = true);
// stamp + ":" + payload.
std::string record_line(const std::string& stamp_text, const std::string& payload);

// Four hex digits of a 16-bit value (negative values as two's complement).
std::string hex4(int value);
std::string hex2(int value);

// Rudlex sensor payload: the code of sensor s (1-based), the six fields at
// positions 3-26 as they stand in the record (before masks and /10), twelve
// unread characters, and the two temperatures at 39-46 unless short.
std::string rudlex_sensor_payload(int sensor, const std::array<int, 8>& fields, bool short_form = false);
// Zentor sensor payload: code, oil quality (2 digits), four 4-digit fields.
std::string zentor_sensor_payload(int sensor, const std::array<int, 5>& fields);
// Parameter record payloads of each system from a parameter set (the text
// fields padded or cut to their widths).
std::string parameter_payload(sensor_system system, const evaluator_parameters& p);

struct log_options {
    sensor_system system = sensor_system::rudlex;
    int sensors = 16;
    QDateTime start = QDateTime(QDate(2024, 3, 12), QTime(0, 0, 0));
    int seconds = 60;
    bool parameter_record = true;
    int event_every_seconds = 3600;  // 0: none
    bool day_first = true;
    const char* line_end = "\r\n";
    std::uint32_t seed = 1;
};
// The parameter set the generator writes.
evaluator_parameters generated_parameters(sensor_system system, int sensors);

// Streams the log in pieces to sink; returns the number of lines.
std::int64_t generate_log(const log_options& options, const std::function<void(const std::string&)>& sink);
std::string generate_log(const log_options& options);
// Writes the log to a file; false on failure.
bool write_log(const QString& path, const log_options& options);

}  // namespace lumetrix::testlog
