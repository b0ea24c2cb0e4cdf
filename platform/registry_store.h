#pragma once
// What the file-type registration asks of the desktop: which program opens
// files of an extension, making a program their opener for every user of the
// machine and for this user, and undoing it. The desktop's own implementation
// is in platform/desktop_registry.h.
#include <QString>
#include <optional>

namespace lumetrix {

class file_type_registry {
public:
    virtual ~file_type_registry() = default;
    // The open command ("\"<program>\" %1") of the machine-wide opener of ext; nullopt when none.
    virtual std::optional<QString> opener(const QString& ext) const = 0;
    // Declares the file type under description and makes command its opener for
    // every user. False when the machine's folders refuse (no administrator rights).
    virtual bool register_for_machine(const QString& ext, const QString& description, const QString& command) = 0;
    // Makes command this user's opener of ext in place of any earlier choice.
    virtual bool register_for_user(const QString& ext, const QString& description, const QString& command) = 0;
    // Takes away the user's choice and the machine-wide opener; the file type stays.
    virtual void remove(const QString& ext) = 0;
};

// The registrations the program uses: the desktop's, unless a test installs its own.
file_type_registry& current_file_types();
void set_registry_override(file_type_registry* registry);

// Earlier versions kept registry values in <config folder>/Lumetrix/registry.json;
// the desktop holds all there is now. Removes that file, and its folder when
// nothing else is in it. True when a file was removed.
bool remove_leftover_registry_store(const QString& config_folder);
bool remove_leftover_registry_store();  // the user's configuration folder

}  // namespace lumetrix
