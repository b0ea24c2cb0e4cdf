#include "launcher/registration.h"

#include "app/app_state.h"
#include "platform/number_text.h"

namespace lumetrix {

namespace {

QString prog_id(const QString& ext)
{
    return ext + QStringLiteral("_auto_file");
}

QString file_exts(const QString& ext)
{
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.") + ext;
}

const QString hkcu_subkeys[] = {QStringLiteral("\\OpenWithList"), QStringLiteral("\\OpenWithProgids"),
                                QStringLiteral("\\UserChoice")};

void delete_user_keys(const QString& ext)
{
    const QString fe = file_exts(ext);
    for (const QString& sub : hkcu_subkeys)
        reg_delete_key(registry_root::current_user, fe + sub);
    reg_delete_key(registry_root::current_user, fe);
}

}  // namespace

bool reg_query_value(registry_root root, const QString& key, const QString& name, QString& value)
{
    const auto found = current_registry().query_value(root, key, name);
    if (!found)
        return false;
    if (found->type == registry_type::string) {
        value = found->text;
        reg_value = found->text;
    }
    return true;
}

bool reg_create_key(registry_root root, const QString& key)
{
    registry_store& reg = current_registry();
    if (reg.key_exists(root, key))
        return false;
    return reg.create_key(root, key);
}

bool reg_set_value(registry_root root, const QString& key, const QString& name, const QString& text)
{
    registry_value v;
    v.type = registry_type::string;
    v.text = text;
    return current_registry().set_value(root, key, name, v);
}

bool reg_set_value_none(registry_root root, const QString& key, const QString& name)
{
    return current_registry().set_value(root, key, name, registry_value{});
}

bool reg_delete_key(registry_root root, const QString& key)
{
    return current_registry().delete_key(root, key);
}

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
    const QString& ext = kind.ext;
    const QString id = prog_id(ext);
    const QString command_key = id + QStringLiteral("\\shell\\open\\command");
    QString existing;
    if (reg_query_value(registry_root::classes_root, command_key, QString(), existing))
        return join_lines({QLatin1Char('.') + ext + QStringLiteral(" files already registered for:"), reg_value, QString()});

    // The type key and the open command need administrator rights. Without
    // them the user's own choice is still made, and the user is told that the
    // machine-wide part failed rather than that all went well.
    registry_store& reg = current_registry();
    reg_create_key(registry_root::classes_root, QLatin1Char('.') + ext);
    bool ok = reg_set_value(registry_root::classes_root, QLatin1Char('.') + ext, QString(), id);
    reg_create_key(registry_root::classes_root, command_key);
    ok = reg_set_value(registry_root::classes_root, command_key, QString(), command) && ok;
    ok = ok && reg.key_exists(registry_root::classes_root, command_key);

    const QString fe = file_exts(ext);
    delete_user_keys(ext);
    reg_create_key(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"));
    reg_create_key(registry_root::current_user, fe + QStringLiteral("\\OpenWithProgids"));
    reg_set_value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("a"),
                  QStringLiteral("Lumetrix.exe"));
    reg_set_value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("MRUList"),
                  QStringLiteral("a"));
    reg_set_value_none(registry_root::current_user, fe + QStringLiteral("\\OpenWithProgids"), id);
    if (!ok)
        return join_lines({QLatin1Char('.') + ext + QStringLiteral(" files could not be registered."),
                           QStringLiteral("Administrator rights are needed: start Lumetrix as administrator and try again."),
                           QString()});
    return join_lines({QLatin1Char('.') + ext + QStringLiteral(" files registered for:"), command, QString()});
}

void remove_registrations()
{
    for (const log_kind& kind : log_kinds) {
        const QString& ext = kind.ext;
        delete_user_keys(ext);
        const QString id = prog_id(ext);
        reg_delete_key(registry_root::classes_root, id + QStringLiteral("\\shell\\open\\command"));
        reg_delete_key(registry_root::classes_root, id + QStringLiteral("\\shell\\open"));
        reg_delete_key(registry_root::classes_root, id + QStringLiteral("\\shell"));
        reg_delete_key(registry_root::classes_root, id);
    }
}

}  // namespace lumetrix
