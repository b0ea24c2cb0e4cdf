/*
 * Converts between Qt dates and serial day numbers with the time of day as the fraction. It also
 * formats serials with the program's letter codes and reads "a/b/y" texts in the system's order.
 * from_serial inverts to_serial to the nearest millisecond. format_serial goes through
 * from_serial, so a serial it rejects formats as an empty string.
 */
#include "platform/date_time.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace lumetrix {

namespace {

const QDate epoch(1899, 12, 30);
constexpr double ms_per_day = 86400000.0;

// When set, this replaces the order taken from the locale.
std::optional<date_order> order_override;

}  // namespace

double to_serial(const QDate& date, const QTime& time)
{
    double days = static_cast<double>(epoch.daysTo(date));
    // An invalid time counts as midnight. Take 06:00 one day before the epoch: days is -1, the
    // fraction is 0.25, and the serial is -1.25.
    double fraction = time.isValid() ? time.msecsSinceStartOfDay() / ms_per_day : 0.0;
    // Before the epoch the fraction still counts forward within the day.
    return days >= 0 ? days + fraction : days - fraction;
}

double to_serial(const QDateTime& dt)
{
    return to_serial(dt.date(), dt.time());
}

QDateTime from_serial(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return {};
    // The whole part truncates toward zero and the fraction is taken as a magnitude. So -1.25
    // reads back as day -1 at 06:00, matching to_serial.
    double whole = std::trunc(serial);
    double fraction = std::fabs(serial - whole);
    auto ms = static_cast<qint64>(std::llround(fraction * ms_per_day));
    qint64 days = static_cast<qint64>(whole);
    // A fraction that rounds up to a full day carries into the next day, away from the epoch:
    // 2.9999999999 becomes day 3 at 00:00.
    if (ms >= static_cast<qint64>(ms_per_day)) {
        ms -= static_cast<qint64>(ms_per_day);
        days += serial >= 0 ? 1 : -1;
    }
    return QDateTime(epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

QString format_serial(double serial, const QString& format)
{
    const QDateTime dt = from_serial(serial);
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    out.reserve(format.size() + 8);
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Each run of one letter, case ignored, is one code. Two or more d, m, h, n or s zero-pad to
    // two digits. Three or more y give the full year; fewer give the year modulo 100, zero-padded.
    // Any other run is copied whole.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i].toLower();
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run].toLower() == c)
            ++run;
        switch (c.unicode()) {
        case 'd': out += run >= 2 ? two(d.day()) : QString::number(d.day()); break;
        case 'm': out += run >= 2 ? two(d.month()) : QString::number(d.month()); break;
        case 'y': out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100); break;
        case 'h': out += run >= 2 ? two(t.hour()) : QString::number(t.hour()); break;
        case 'n': out += run >= 2 ? two(t.minute()) : QString::number(t.minute()); break;
        case 's': out += run >= 2 ? two(t.second()) : QString::number(t.second()); break;
        default: out += format.mid(i, run); break;
        }
        i += run;
    }
    return out;
}

date_order system_date_order()
{
    if (order_override)
        return *order_override;
    // The order is month first only when the short format has 'M' before 'd', as in M/d/yy; a
    // format lacking either letter counts as day first.
    const QString fmt = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype day = fmt.indexOf(QLatin1Char('d'));
    const qsizetype month = fmt.indexOf(QLatin1Char('M'));
    if (day >= 0 && month >= 0 && month < day)
        return date_order::month_first;
    return date_order::day_first;
}

void set_date_order_override(std::optional<date_order> order)
{
    order_override = order;
}

std::optional<QDate> system_date(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        const QString part = parts[i].trimmed();
        if (part.isEmpty() || part.size() > 4)
            return std::nullopt;
        for (QChar ch : part)
            if (!ch.isDigit() || ch.unicode() > 127)
                return std::nullopt;
        numbers[i] = part.toInt();
    }
    int year = numbers[2];
    // Only a year written with one or two digits is pivoted: 25 gives 2025 and 30 gives 1930. A
    // longer year stays as written and must be 100 or more.
    if (parts[2].trimmed().size() <= 2)
        year += year < 30 ? 2000 : 1900;
    int day = numbers[0];
    int month = numbers[1];
    if (system_date_order() == date_order::month_first)
        std::swap(day, month);
    if (year < 100 || year > 9999)
        return std::nullopt;
    QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace lumetrix
