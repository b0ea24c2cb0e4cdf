#pragma once
// Log file names: YYYYMMDD, the system prefix ("Va", "Ru", "ZE"), then
// anything, then the extension.
#include <QString>
#include <optional>

namespace lumetrix {

// The file-name part of a path: after the last "\" or "/", else after the last ":", else all of it.
QString get_filename(const QString& path);

// The date in the first eight characters of a name (YYYYMMDD), put together as
// DD/MM/YYYY and converted by the system's date conversion (its day/month
// order decides). A date-time serial with time 0; nullopt when not a valid date.
std::optional<double> get_filedate(const QString& name);

}  // namespace lumetrix
