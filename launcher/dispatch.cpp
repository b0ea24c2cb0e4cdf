#include "launcher/dispatch.h"

#include "app/log_names.h"
#include "platform/number_text.h"

namespace lumetrix {

QString clean_start_file(const QString& command_line)
{
    const qsizetype dot = command_line.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return command_line;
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
    const QString ext = dot < 0 ? QStringLiteral("xxx") : name.mid(dot + 1, 3);
    const QString prefix = name.mid(8, 2);
    if (ext == QLatin1String("rlg") && prefix == QLatin1String("Ru"))
        return viewer_choice::rudlex;
    if (ext == QLatin1String("xlg") && prefix == QLatin1String("Va"))
        return viewer_choice::varnox;
    if (ext == QLatin1String("zlg") && prefix == QLatin1String("ZE"))
        return viewer_choice::zentor;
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
