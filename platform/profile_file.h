#pragma once
// Private-profile (INI) files with the Windows semantics the settings rely on:
// section and key matched without regard to case, the first match wins, the
// value returned as written (no quoting, no escapes), at most buffer_size - 1
// characters, and file, section and key created by the first write.
#include <QString>

namespace lumetrix {

// Returns the number of characters copied into value (at most buffer_size - 1);
// fallback is used when the file, section or key is missing.
int read_private_profile(const QString& path, const QString& section, const QString& key, const QString& fallback,
                         int buffer_size, QString& value);

// Returns non-zero on success, 0 when the file cannot be written.
int write_private_profile(const QString& path, const QString& section, const QString& key, const QString& value);

}  // namespace lumetrix
