#pragma once
// The registry keys of the file-type registration, carried onto a Linux
// desktop. HKEY_CLASSES_ROOT becomes the machine-wide shared-mime-info package
// and desktop entry of a type (first folder of XDG_DATA_DIRS); the per-user
// FileExts choice becomes the user's default in $XDG_CONFIG_HOME/mimeapps.list.
// Everything the desktop has no place for stays in the fallback store.
#include "platform/registry_store.h"

#include <QString>
#include <QStringList>

namespace lumetrix {

// Where the desktop keeps file types and openers, read from the environment.
struct desktop_places {
    QString machine_data;  // first folder of XDG_DATA_DIRS; /usr/local/share when unset
    QString user_data;     // XDG_DATA_HOME; ~/.local/share when unset
    QString user_config;   // XDG_CONFIG_HOME; ~/.config when unset
    static desktop_places from_environment();
};

QString desktop_mime_type(const QString& ext);  // application/x-lumetrix-<ext>
QString desktop_entry_id(const QString& ext);   // lumetrix-<ext>.desktop

// An open command ("\"<program>\" %1") as a desktop-entry Exec value, quoted
// and escaped so any path survives, and back again.
QString desktop_exec_from_command(const QString& command);
QString command_from_desktop_exec(const QString& exec);
// The arguments an Exec value stands for, quotes and escapes undone.
QStringList desktop_exec_arguments(const QString& exec);

class desktop_registry_store : public registry_store {
public:
    // program: the opener the user's own desktop gets when the machine-wide
    // desktop entry cannot be written.
    desktop_registry_store(registry_store& fallback, QString program);

    bool key_exists(registry_root root, const QString& key) const override;
    bool create_key(registry_root root, const QString& key) override;
    std::optional<registry_value> query_value(registry_root root, const QString& key,
                                              const QString& name) const override;
    bool set_value(registry_root root, const QString& key, const QString& name,
                   const registry_value& value) override;
    bool delete_key(registry_root root, const QString& key) override;
    bool has_subkeys(registry_root root, const QString& key) const override;

private:
    bool mapped_descendant_exists(registry_root root, const QString& key) const;
    bool make_user_default(const QString& ext);

    registry_store& fallback_;
    QString program_;
};

}  // namespace lumetrix
