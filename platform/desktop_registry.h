#pragma once
// File types and their openers on a freedesktop.org desktop. For every user
// of the machine: a shared-mime-info package (application/x-lumetrix-<ext>)
// and a desktop entry (lumetrix-<ext>.desktop) in the first folder of
// XDG_DATA_DIRS; for this user: the default in $XDG_CONFIG_HOME/mimeapps.list,
// with the type and the entry under XDG_DATA_HOME when the machine-wide ones
// are missing.
#include "platform/registry_store.h"

#include <QString>
#include <QStringList>

namespace lumetrix {

// An open command ("\"<program>\" %1") as a desktop-entry Exec value, quoted
// and escaped so any path survives, and back again.
QString desktop_exec_from_command(const QString& command);
QString command_from_desktop_exec(const QString& exec);
// The arguments an Exec value stands for, quotes and escapes undone.
QStringList desktop_exec_arguments(const QString& exec);

// Reads the places from the environment at every call. After each file it
// changes, the desktop's own tool brings that database up to date.
class desktop_file_types : public file_type_registry {
public:
    std::optional<QString> opener(const QString& ext) const override;
    bool register_for_machine(const QString& ext, const QString& description, const QString& command) override;
    bool register_for_user(const QString& ext, const QString& description, const QString& command) override;
    void remove(const QString& ext) override;
};

}  // namespace lumetrix
