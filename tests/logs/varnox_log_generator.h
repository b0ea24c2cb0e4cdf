#pragma once
// Realistic Varnox logs for the tests, the benchmarks and sample_logs: a header
// with an engine, the chart keys, ten tags, one LINEAR record a second, a
// 256-sample POLAR record of "Angular Signal" and of "Angular Acceleration"
// every few seconds and a comment every hour. Every value follows from the
// second of the day and the engine alone, so a test can ask what any record
// of the file holds.
#include <QString>
#include <array>
#include <string>
#include <vector>

namespace varnox_test {

struct engine_design {
    int enginetype = 2;  // 2 two-stroke (360 degrees a cycle), 4 four-stroke (720)
    int cylconf = 4;     // 2 V engine, 4 in-line
    std::vector<std::string> firingorder{"1", "5", "3", "6", "2", "4"};
    std::vector<int> firingangle{0, 60, 60, 60, 60, 60};  // increments in degrees, one per cylinder
    int ratedspeed = 750;
    int overspeed = 860;
    int alarmlevel = 2;
    int dcalarmpercent = 100;
};

struct log_options {
    int first_second = 0;         // time of day of the first record, in seconds
    int seconds = 3600;           // one LINEAR record a second, this many
    int linear_per_second = 1;    // the second's LINEAR record written this often (same time)
    int polar_every = 10;         // a POLAR record of each diagram every n seconds; 0: none
    bool hourly_comments = true;  // "<!-- hour h started -->" before the hour's first record
    engine_design engine;
    std::string logdate = "20240301";
    std::string line_end = "\r\n";
};

enum class polar_diagram { signal, acceleration };

inline constexpr int linear_channel_count = 7;
// Titles of the chart channels (NAME and UNIT) and the SCALE of each.
extern const std::array<const char*, linear_channel_count> linear_titles;
extern const std::array<double, linear_channel_count> linear_scales;
// NAME of the diagram's sample tag, which is also its menu caption.
const char* diagram_name(polar_diagram diagram);

std::string generate_log(const log_options& options = {});
// Writes generate_log(options) to path; false when the file cannot be written.
bool write_log(const QString& path, const log_options& options = {});
// The benchmarks' log: that many hours from midnight as "20240301Va_bench.xlg"
// in folder; its path, or "" (said on stdout) when it cannot be written.
QString write_bench_log(const QString& folder, int hours);

// The numbers written in the LINEAR record of that second (before SCALE).
std::array<int, linear_channel_count> linear_values(int second_of_day);
// The 256 samples written in that diagram's POLAR record of that second.
std::vector<int> polar_samples(polar_diagram diagram, int second_of_day, const engine_design& engine = {});
// Sample index (0..255) of each cylinder's firing position, in firing order.
std::vector<int> firing_samples(const engine_design& engine);

}  // namespace varnox_test
