/*
 * Reads and writes keys in a section named program_title of an ini file named after the program,
 * located in the current folder. The numeric readers parse the leading number of the stored text,
 * and any failure gives 0.
 */
#include "app/settings.h"

#include "app/app_state.h"
#include "platform/number_text.h"
#include "platform/profile_file.h"

#include <QDir>

namespace lumetrix {

namespace {

// Resolved against the current folder at every call, as the program always did.
QString settings_path()
{
    return QDir::current().filePath(program_title + QStringLiteral(".ini"));
}

}  // namespace

QString read_ini(const QString& key)
{
    QString value;
    // Reads at most 50 characters. n is the count returned, so left(n) trims the buffer to it; 0
    // or less gives an empty string.
    const int n = read_private_profile(settings_path(), program_title, key, QString(), 50, value);
    return n > 0 ? value.left(n) : QString();
}

int write_ini(const QString& key, const QString& value)
{
    return write_private_profile(settings_path(), program_title, key, value);
}

std::int16_t read_ini_int16(const QString& key)
{
    // A value to_int16 cannot return becomes 0, and so does a missing key.
    return to_int16(leading_number(read_ini(key))).value_or(0);
}

double read_ini_double(const QString& key)
{
    return leading_number(read_ini(key));
}

}  // namespace lumetrix
