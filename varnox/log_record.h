#pragma once
// One data record on its way to the strip chart or the polar picture. Texts
// stay bytes as in the log (numbers and times are ASCII); the reader reuses
// one record for every line, so short values never allocate.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace lumetrix {

struct log_record {
    // Value texts of the non-TIME fields, in field order.
    std::vector<std::string> values;
    // NAME of the tag of the second field (channel or diagram name).
    QString name;
    // COLOR of that tag, 0 when it has none.
    std::uint32_t colour = 0;
    // One per value: the tag's SCALE text, "1" where the tag has none.
    std::vector<std::string> scales;
    // The TIME field's text, "" when there is none.
    std::string time;
    // "LINEAR" or "POLAR".
    QString kind;
    // The chart channel of each value (that of its tag's NAME), -1 for a value
    // without a channel. Empty: value k goes to channel k - 1.
    std::vector<int> channels;
    // The leading number of each scale text, when the reader worked it out
    // already (empty: the feed reads the texts).
    std::vector<double> scale_values;

    void clear()
    {
        values.clear();
        name.clear();
        colour = 0;
        scales.clear();
        time.clear();
        kind.clear();
        channels.clear();
        scale_values.clear();
    }
};

}  // namespace lumetrix
