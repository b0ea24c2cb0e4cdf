/*
 * Turns the raw command line into a log file path, then picks a viewer from the file's name alone.
 * clean_start_file runs first. choose_viewer then looks up the name's extension and a
 * two-character code in log_kinds. no_match_notice gives the text shown when that lookup fails.
 */
#include "launcher/dispatch.h"

#include "app/log_kinds.h"
#include "app/log_names.h"
#include "platform/number_text.h"

namespace lumetrix {

namespace {

viewer_choice viewer_of(log_system system)
{
    switch (system) {
    case log_system::varnox: return viewer_choice::varnox;
    case log_system::rudlex: return viewer_choice::rudlex;
    case log_system::zentor: return viewer_choice::zentor;
    }
    // Reached only for a value outside the three named systems.
    return viewer_choice::no_match;
}

}  // namespace

QString clean_start_file(const QString& command_line)
{
    const qsizetype dot = command_line.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return command_line;
    // Keeps three characters after the last dot and drops the rest. For example,
    // `"C:\logs\12345678VX.xlg" -x` becomes `"C:\logs\12345678VX.xlg`, and the quote search then
    // leaves `C:\logs\12345678VX.xlg`.
    QString cleaned = command_line.left(dot + 1 + 3);
    const qsizetype quote = cleaned.lastIndexOf(QLatin1Char('"'));
    if (quote >= 0)
        cleaned = cleaned.mid(quote + 1);
    return cleaned;
}

viewer_choice choose_viewer(const QString& start_file)
{
    if (start_file.isEmpty())
        return viewer_choice::none;
    const QString name = get_filename(start_file);
    if (leading_number(name) == 0.0)
        return viewer_choice::none;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot gets "xxx". For "12345678VX.xlg", ext is "xlg" and prefix, the two
    // characters after the first eight, is "VX"; both must match the same entry.
    const QString ext = dot < 0 ? QStringLiteral("xxx") : name.mid(dot + 1, 3);
    const QString prefix = name.mid(8, 2);
    // Each kind has its own extension, so the order of the table does not matter.
    for (const log_kind& kind : log_kinds)
        if (ext == kind.ext && prefix == kind.prefix)
            return viewer_of(kind.system);
    return viewer_choice::no_match;
}

QStringList no_match_notice(const QString& start_file)
{
    return {QStringLiteral("Path: ") + start_file,
            QStringLiteral("File: ") + get_filename(start_file),
            QString(),
            QStringLiteral("Filename has not a valid Varnox, Zentor or Rudlex logfile format !"),
            QStringLiteral("It seems that this file is not created by Harvel Logger Software."),
            QStringLiteral("Continue with OK will ignore selected filename !")};
}

}  // namespace lumetrix
