#pragma once
// Engine headers and polar records for the picture and bar-chart tests.
#include "platform/number_text.h"
#include "varnox/log_header.h"
#include "varnox/log_record.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace picture_test {

using namespace lumetrix;

// An engine: names in firing order, firing angle increments.
inline log_header engine(int enginetype, int cylconf, const QStringList& names, const std::vector<int>& angles)
{
    log_header h;
    h.enginetype = std::int16_t(enginetype);
    h.cylconf = std::int16_t(cylconf);
    h.numzyl = std::int16_t(names.size());
    for (int i = 0; i < names.size() && i < 24; ++i)
        h.firingorder[std::size_t(i)] = names[i];
    for (std::size_t i = 0; i < angles.size() && i < 24; ++i)
        h.firingangle[i] = std::int16_t(angles[i]);
    h.alarmlevel = 3;
    return h;
}

// The six-cylinder engine of most cases: firing order 1 5 3 6 2 4, 60 degrees apart.
inline log_header six_inline(int enginetype = 2)
{
    const int step = enginetype == 4 ? 120 : 60;
    return engine(enginetype, 4, {"1", "5", "3", "6", "2", "4"}, {0, step, step, step, step, step});
}

inline log_record record(const QString& name, const std::vector<double>& values, const char* scale = "1",
                         const char* time = "10:00:00")
{
    log_record r;
    r.name = name;
    r.kind = QStringLiteral("POLAR");
    r.colour = 0xFF00;
    r.time = time;
    for (double v : values) {
        r.values.push_back(QString::number(v, 'g', 17).toStdString());
        r.scales.emplace_back(scale);
    }
    return r;
}

inline log_record filled(const QString& name, double value, std::size_t n = 256)
{
    return record(name, std::vector<double>(n, value));
}

}  // namespace picture_test
