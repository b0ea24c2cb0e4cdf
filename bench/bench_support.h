#pragma once
// What the benchmarks share: a headless start and the order statistics
// their figures are made of.
#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace lumetrix::bench {

// Offscreen unless a platform was asked for; call before the QApplication.
inline void headless_by_default()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A kB figure of this process from /proc/self/status ("VmRSS:", "VmHWM:"); -1 if not there.
inline long rss_kib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// The middle, 99th-percentile and largest of a set of timings.
struct spread {
    double median = 0, p99 = 0, max = 0;
};

inline spread spread_of(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)], v.back()};
}

inline double median(std::vector<double> v)
{
    return spread_of(std::move(v)).median;
}

}  // namespace lumetrix::bench
