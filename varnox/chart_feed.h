#pragma once
// Turns the LINEAR records of a Varnox log into strip-chart rows and creates
// one chart channel per LINEAR field name. The chart stays in batch mode while
// a log loads and is redrawn once per tick of the viewer's refresh timer.
#include "instruments/strip_chart_model.h"
#include "varnox/log_record.h"
#include "varnox/varnox_log.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumetrix {

class strip_chart_model;
class varnox_reader_host;

// One value of a LINEAR record: its text, the leading number of its scale and
// its chart channel (-1: none, the value is skipped). A reader that has read
// the text as a number already passes it in `number`.
struct linear_value {
    std::string_view text;
    double scale = 1;
    int channel = -1;
    std::optional<double> number;
};

class chart_feed {
public:
    chart_feed(varnox_log& log, strip_chart_model& chart, varnox_reader_host& host);

    // Adds the record as one row. nullptr when it went through; otherwise why
    // it stopped (values written before that point stay in the row).
    const char* add_linear_record(const log_record& record);
    // The same from views into the log's line, as the reader has them.
    const char* add_linear_values(std::string_view time, const std::vector<linear_value>& values);
    void chart_begin_update();
    // Closes the batch and shows one day from the chart's current minimum.
    void chart_end_update();
    // A channel titled NAME and UNIT in the tag's COLOR (0 when it has none);
    // returns the channel index.
    int add_chart_channel(const tag_definition& definition);

    // log_date plus the time of day; repeats of the previous record's time text
    // are spread by fifths of a second. nullopt when the text is not a time (or
    // the repeat count is exhausted); nothing changes then.
    std::optional<double> time_to_chart_x(std::string_view time_text);
    static double chart_x_to_date(double x) { return x; }

    strip_chart_model& chart() { return chart_; }

    // True once after a refresh tick redrew the chart: the load then hands
    // control back so the window can paint it.
    bool take_yield_request()
    {
        const bool asked = yield_requested_;
        yield_requested_ = false;
        return asked;
    }

private:
    double scale_of(std::size_t k, const std::string& scale_text);

    varnox_log& log_;
    strip_chart_model& chart_;
    varnox_reader_host& host_;
    bool yield_requested_ = false;
    // Last scale text seen at each value position and its leading number.
    std::vector<std::pair<std::string, double>> scale_cache_;
    std::vector<linear_value> values_;
    std::vector<channel_cell> cells_;  // one record's values, handed to the chart in one call
};

}  // namespace lumetrix
