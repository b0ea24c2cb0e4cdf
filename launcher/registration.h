#pragma once
// Making the program the opener of the three kinds of log, and undoing it.
#include "app/log_kinds.h"

#include <QString>

namespace lumetrix {

// The last open command read, shown by the "already registered" notice.
inline QString reg_value;

// "\"<folder>/Lumetrix\" %1" (on Windows "\"<folder>\Lumetrix.exe\" %1").
QString registration_command(const QString& program_folder);

// Registers one kind's extension with the desktop's file types
// (platform/registry_store.h) and returns the notice text.
QString register_extension(const log_kind& kind, const QString& command);
// Removes the registrations of every kind, in the table's order; no notice.
void remove_registrations();

}  // namespace lumetrix
