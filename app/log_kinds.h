#pragma once
// The three kinds of log the program reads: how a dated file name shows its
// kind, and what the desktop and the File dialogs call it.
#include <QString>
#include <array>

namespace lumetrix {

enum class log_system { varnox, rudlex, zentor };

struct log_kind {
    log_system system;
    QString ext;            // after the last ".", lower case: "xlg"
    QString prefix;         // characters 9 and 10 of a dated name, in this letter case: "Va"
    QString description;    // the desktop's name for the file type
    QString dialog_filter;  // the viewer's File dialog, "|"-separated
};

// Varnox, Rudlex, Zentor: the order of the launcher's menus and of removing registrations.
inline const std::array<log_kind, 3> log_kinds = {{
    {log_system::varnox, QStringLiteral("xlg"), QStringLiteral("Va"), QStringLiteral("Varnox log"),
     QStringLiteral("Varnox logfile (*.xlg)|*.xlg|Former logfile (*.log)|*.log")},
    {log_system::rudlex, QStringLiteral("rlg"), QStringLiteral("Ru"), QStringLiteral("Rudlex log"),
     QStringLiteral("Rudlex logfile (*.rlg)|*.rlg|Former logfile (*.log)|*.log")},
    {log_system::zentor, QStringLiteral("zlg"), QStringLiteral("ZE"), QStringLiteral("Zentor log"),
     QStringLiteral("Zentor logfile (*.zlg)|*.zlg|Former logfile (*.log)|*.log")},
}};

inline const log_kind& log_kind_of(log_system system)
{
    return log_kinds[static_cast<std::size_t>(system)];
}

}  // namespace lumetrix
