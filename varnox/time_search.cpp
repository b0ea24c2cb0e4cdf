/*
 * Turns the raw value of an hour, minute or second bar into its wrapped value and two-digit label,
 * builds a serial moment from the three labels, and renders a serial moment back as labels and bar
 * values for the frame.
 */
#include "varnox/time_search.h"

#include "platform/date_time.h"
#include "platform/number_text.h"
#include "varnox/value_text.h"

namespace lumetrix {

namespace {

time_bar_change bar_change(int value, int top)
{
    // A value past the top wraps to 0: the hour bar at 24 gives 0 and the label "00".
    if (value > top)
        value = 0;
    // Zero-padded to two decimal digits, so 7 reads "07".
    return {value, QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'))};
}

}  // namespace

time_bar_change hour_bar_change(int value)
{
    return bar_change(value, 23);
}

time_bar_change minute_bar_change(int value)
{
    return bar_change(value, 59);
}

std::optional<double> search_moment(double log_date, const QString& hour, const QString& minute, const QString& second)
{
    // The labels are joined as "h:m:s" and handed to text_time_of_day as Latin-1 bytes.
    const QByteArray text = (hour + QLatin1Char(':') + minute + QLatin1Char(':') + second).toLatin1();
    const std::optional<int> seconds = text_time_of_day(std::string_view(text.constData(), std::size_t(text.size())));
    if (!seconds)
        return std::nullopt;
    // Seconds become a fraction of a day on the serial scale: 12:00:00 is 43200 s, so 0.5 is added
    // to log_date.
    return log_date + double(*seconds) / 86400;
}

QString cursor_time_text(double moment)
{
    // Rounding happens here, half to even, so the formatter only ever sees whole seconds.
    const double seconds = round_half_even_as_double(moment * 86400.0);
    return format_serial(seconds / 86400.0, QStringLiteral("hh:nn:ss"));
}

seltime seltime_from_text(const QString& time_text)
{
    seltime out;
    for (int part = 0; part < 3; ++part) {
        out.labels[std::size_t(part)] = time_text.mid(part * 3, 2);
        // A label with no number, or one to_int16 gives no value for, sets the bar to 0.
        out.values[std::size_t(part)] =
            static_cast<int>(to_int16(leading_number(out.labels[std::size_t(part)])).value_or(0));
    }
    return out;
}

}  // namespace lumetrix
