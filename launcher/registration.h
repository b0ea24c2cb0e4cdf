#pragma once
// Making the program the opener of .xlg, .rlg and .zlg files, and undoing it.
#include "app/log_kinds.h"
#include "platform/registry_store.h"

#include <QString>

namespace lumetrix {

// The registry module: each call reports success; keys opened are closed again.
// The last string value read, shown by the "already registered" notice.
inline QString reg_value;
bool reg_query_value(registry_root root, const QString& key, const QString& name, QString& value);
bool reg_create_key(registry_root root, const QString& key);  // true only when newly created
bool reg_set_value(registry_root root, const QString& key, const QString& name, const QString& text);
bool reg_set_value_none(registry_root root, const QString& key, const QString& name);
bool reg_delete_key(registry_root root, const QString& key);

// "\"<folder>/Lumetrix\" %1" (on Windows "\"<folder>\Lumetrix.exe\" %1").
QString registration_command(const QString& program_folder);

// Registers one kind's extension and returns the notice text.
QString register_extension(const log_kind& kind, const QString& command);
// Removes the registrations of every kind, in the table's order; no notice.
void remove_registrations();

}  // namespace lumetrix
