#include "launcher/registration.h"

#include "app/app_state.h"
#include "platform/number_text.h"
#include "platform/registry_store.h"

namespace lumetrix {

QString registration_command(const QString& program_folder)
{
#ifdef Q_OS_WIN
    return QLatin1Char('"') + program_folder + QLatin1Char('\\') + program_title + QStringLiteral(".exe\" %1");
#else
    return QLatin1Char('"') + program_folder + QLatin1Char('/') + program_title + QStringLiteral("\" %1");
#endif
}

QString register_extension(const log_kind& kind, const QString& command)
{
    file_type_registry& types = current_file_types();
    const QString dot_ext = QLatin1Char('.') + kind.ext;
    // Registered once is registered: the stored opener is shown and kept, even
    // when it names another program or folder.
    if (const std::optional<QString> existing = types.opener(kind.ext)) {
        reg_value = *existing;
        return join_lines({dot_ext + QStringLiteral(" files already registered for:"), reg_value, QString()});
    }

    // The machine-wide opener needs administrator rights. Without them the
    // user's own choice is still made, and the user is told that the
    // machine-wide part failed rather than that all went well.
    const bool for_machine = types.register_for_machine(kind.ext, kind.description, command);
    types.register_for_user(kind.ext, kind.description, command);
    if (!for_machine)
        return join_lines(
            {dot_ext + QStringLiteral(" files could not be registered."),
             QStringLiteral("Administrator rights are needed: start Lumetrix as administrator and try again."),
             QString()});
    return join_lines({dot_ext + QStringLiteral(" files registered for:"), command, QString()});
}

void remove_registrations()
{
    file_type_registry& types = current_file_types();
    for (const log_kind& kind : log_kinds)
        types.remove(kind.ext);
}

}  // namespace lumetrix
