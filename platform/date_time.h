#pragma once
// Date-times are day counts from 30 December 1899 with the time of day as the
// fraction; all chart x values use them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace lumetrix {

double to_serial(const QDate& date, const QTime& time = QTime(0, 0));
double to_serial(const QDateTime& dt);
// Nearest millisecond; an out-of-range or non-finite value gives an invalid QDateTime.
QDateTime from_serial(double serial);

// Formats a date-time with the program's format codes: d dd m mm yy yyyy,
// h hh, n nn (minutes), s ss; other characters are copied.
QString format_serial(double serial, const QString& format);

// The order in which the system's date conversion reads the first two parts
// of a "a/b/yyyy" text.
enum class date_order { day_first, month_first };

// The system's order, from the user's locale; tests may pin it.
date_order system_date_order();
void set_date_order_override(std::optional<date_order> order);

// The system's date conversion of a "a/b/y" text: three numbers separated by
// "/", blanks around each allowed. Two-digit years map 0-29 to 20xx and
// 30-99 to 19xx. nullopt for anything that is not a valid date.
std::optional<QDate> system_date(const QString& text);

}  // namespace lumetrix
