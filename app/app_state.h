#pragma once
// Program-wide state of the application frame and the fixed texts.
#include <QString>
#include <cstdint>

namespace lumetrix {

inline const QString program_title = QStringLiteral("Lumetrix");
inline const QString program_edition = QStringLiteral("Pro");
inline const QString version_text = QStringLiteral("V1.52 ");
inline const QString version_date_text = QStringLiteral("28/02/2024 ");
// Captions of the launcher and the viewers begin with this.
inline const QString caption_prefix = QStringLiteral(" Lumetrix Pro  ") + version_text;

// The process command line: the text after the program name.
inline QString command_line;

// The log file named on the command line, cleaned; "" when there is none.
// Every viewer whose Form_Load runs while it is set loads that file.
inline QString start_file;

// First registers of the Varnox unit blocks and the Rudlex system blocks.
// Set by the launcher at every start, never saved.
inline std::int32_t reg_base = 0;
inline std::int32_t reg_base_RU = 1000;

// Back to the values at program start (tests).
inline void reset_app_state()
{
    command_line.clear();
    start_file.clear();
    reg_base = 0;
    reg_base_RU = 1000;
}

}  // namespace lumetrix
