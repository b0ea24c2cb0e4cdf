/*
 * Builds the Zentor event and info lines. A table maps event codes to texts, and some of those
 * texts are prefixed with the sensor number. set_event_text trims the box text and appends a
 * stamped event line, and info_line makes the '#'-prefixed lines of the append files.
 */
#include "sensorlogs/event_texts.h"

namespace lumetrix {

namespace {

struct event_entry {
    std::int16_t code;
    bool sensor;  // "Sensor n" + text
    const char* text;
};

// Looked up one entry at a time; codes 23..32, 38..41 and those outside 1..42 have no entry and
// give no line.
constexpr event_entry events[] = {
    {1, false, "Measure Started"},
    {2, false, "Measure Stopped"},
    {3, false, "Ready Relay ON"},
    {4, false, "Ready Relay OFF"},
    {5, false, "Alarm Relay 1 ON"},
    {6, false, "Alarm Relay 1 OFF"},
    {7, false, "Alarm Relay 2 ON"},
    {8, false, "Alarm Relay 2 OFF"},
    {9, true, " Ready"},
    {10, true, " ERROR"},
    {11, true, " Oil Quality Prealarm ON"},
    {12, true, " Oil Quality Prealarm OFF"},
    {13, true, " Oil Quality Mainalarm ON"},
    {14, true, " Oil Quality Mainalarm OFF"},
    {15, true, " Temperature Prealarm ON"},
    {16, true, " Temperature Prealarm OFF"},
    {17, true, " Temperature Mainalarm ON"},
    {18, true, " Temperature Mainalarm OFF"},
    {19, false, "EvaError no sensor detected"},
    {20, false, "EvaError clock"},
    {21, false, "EvaError LOG EEPROM"},
    {22, false, "EvaError CPU EEPROM"},
    {33, true, " POWERUP BUSY"},
    {34, false, "Mainalarm confirmed by user"},
    {35, true, " ALARM INHIBITED"},
    {36, true, " ALARM ACTIVE"},
    {37, true, " UNREQUESTED sensor type"},
    {42, false, "Pre-Alarm confirmed by user"},
};

QString stamp(const QDateTime& now)
{
    // Stamps read month first, then the time on a 24-hour clock, separated by one space.
    return now.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

std::optional<QString> zentor_event_text(std::int16_t code, std::int16_t sensnr)
{
    for (const event_entry& e : events) {
        if (e.code != code)
            continue;
        if (!e.sensor)
            return QString::fromLatin1(e.text);
        // Code 10 with sensnr 3 reads "Sensor 3 ERROR".
        return QStringLiteral("Sensor ") + QString::number(sensnr) + QString::fromLatin1(e.text);
    }
    return std::nullopt;
}

QString set_event_text(const QString& text, std::int16_t code, std::int16_t sensnr, const QDateTime& now)
{
    // The trim comes before the lookup, so an unknown code can still shorten the text with nothing
    // appended.
    QString result = text.size() > event_text_keep ? text.right(event_text_keep) : text;
    if (const auto event = zentor_event_text(code, sensnr))
        result += stamp(now) + QLatin1Char(' ') + *event + QStringLiteral("\r\n");
    return result;
}

QString info_line(const QString& text, const QDateTime& now)
{
    return QLatin1Char('#') + stamp(now) + QLatin1Char(' ') + text + QStringLiteral("\r\n");
}

QString info_file_failure(bool event_file)
{
    return event_file ? QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation ! 3")
                      : QStringLiteral("Directory for Logfile doesn't exist, start setup Installation ! 2");
}

}  // namespace lumetrix
