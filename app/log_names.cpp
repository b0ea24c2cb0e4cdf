/*
 * Extracts the file-name part of a path and reads the leading YYYYMMDD date of a log name through
 * the system date conversion.
 */
#include "app/log_names.h"

#include "platform/date_time.h"

namespace lumetrix {

QString get_filename(const QString& path)
{
    // The larger of the two indexes is the later separator, and -1 means neither is present.
    // "C:\logs/a.xlg" gives "a.xlg".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (slash >= 0)
        return path.mid(slash + 1);
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        return path.mid(colon + 1);
    return path;
}

std::optional<double> get_filedate(const QString& name)
{
    // Fewer than eight characters cannot hold YYYYMMDD.
    if (name.size() < 8)
        return std::nullopt;
    // Reorders the digits, so "20231105Va.xlg" becomes "05/11/2023".
    const QString text = name.mid(6, 2) + QLatin1Char('/') + name.mid(4, 2) + QLatin1Char('/') + name.left(4);
    const std::optional<QDate> date = system_date(text);
    if (!date)
        return std::nullopt;
    return to_serial(*date);
}

}  // namespace lumetrix
