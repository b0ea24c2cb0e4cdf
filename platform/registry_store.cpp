/*
 * Hands out the file-type registry the program uses: a registry set by set_registry_override while
 * one is installed, otherwise a single desktop_file_types object made on first use. Also deletes a
 * leftover registry.json in the Lumetrix folder under a configuration folder.
 */
#include "platform/registry_store.h"

#include "platform/desktop_registry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace lumetrix {

namespace {

file_type_registry* override_registry = nullptr;

}  // namespace

file_type_registry& current_file_types()
{
    if (override_registry)
        return *override_registry;
    static desktop_file_types desktop;
    return desktop;
}

void set_registry_override(file_type_registry* registry)
{
    override_registry = registry;
}

bool remove_leftover_registry_store(const QString& config_folder)
{
    const QString folder = config_folder + QStringLiteral("/Lumetrix");
    const QString file = folder + QStringLiteral("/registry.json");
    // False both when no file was there and when removing it failed; in either case the folder is
    // left alone.
    if (!QFile::exists(file) || !QFile::remove(file))
        return false;
    QDir().rmdir(folder);  // only when empty
    return true;
}

bool remove_leftover_registry_store()
{
    return remove_leftover_registry_store(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace lumetrix
