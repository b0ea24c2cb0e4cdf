#pragma once
// What the launcher does with the command line: clean it, then pick the
// viewer from the log file's name.
#include <QString>
#include <QStringList>

namespace lumetrix {

// Cuts anything behind a three-character extension and, in that case only,
// everything up to the last double quote.
QString clean_start_file(const QString& command_line);

enum class viewer_choice {
    none,  // no leading number (or 0): nothing happens
    rudlex,
    varnox,
    zentor,
    no_match,  // a dated name of no known system: ask the user
};

viewer_choice choose_viewer(const QString& start_file);

// The lines of the no-match notice.
QStringList no_match_notice(const QString& start_file);

}  // namespace lumetrix
