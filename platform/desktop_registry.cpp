#include "platform/desktop_registry.h"

#include "platform/debug_trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace lumetrix {

namespace {

struct file_type {
    const char* ext;
    const char* comment;
};
constexpr file_type file_types[] = {{"xlg", "Varnox log"}, {"rlg", "Rudlex log"}, {"zlg", "Zentor log"}};

const char* comment_of(const QString& ext)
{
    for (const file_type& t : file_types)
        if (ext == QLatin1String(t.ext))
            return t.comment;
    return nullptr;
}

QString env_folder(const char* name, const QString& otherwise)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? otherwise : v;
}

// ---- the keys that reach the desktop ----

enum class key_kind { other, type, command, user_progids, user_choice };

struct mapped_key {
    key_kind kind = key_kind::other;
    QString ext;
};

QString folded(const QString& key)
{
    return registry_key_path(key).toCaseFolded();
}

const QString file_exts_prefix =
    QStringLiteral("software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\.");

QString command_key_of(const QString& ext)
{
    return ext + QStringLiteral("_auto_file\\shell\\open\\command");
}

mapped_key classify(registry_root root, const QString& key)
{
    const QString k = folded(key);
    for (const file_type& t : file_types) {
        const QString ext = QLatin1String(t.ext);
        if (root == registry_root::classes_root) {
            if (k == QLatin1Char('.') + ext)
                return {key_kind::type, ext};
            if (k == command_key_of(ext))
                return {key_kind::command, ext};
        } else {
            if (k == file_exts_prefix + ext + QStringLiteral("\\openwithprogids"))
                return {key_kind::user_progids, ext};
            if (k == file_exts_prefix + ext + QStringLiteral("\\userchoice"))
                return {key_kind::user_choice, ext};
        }
    }
    return {};
}

// ---- files and tools ----

bool write_file(const QString& path, const QByteArray& content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// The desktop's own tools bring its caches up to date; without them the files
// are still right, and a desktop that reads them directly still sees them.
void run_tool(const QString& tool, const QString& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        debug_trace(tool + QStringLiteral(" not found: ") + folder + QStringLiteral(" not updated"));
        return;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        debug_trace(tool + QStringLiteral(" did not finish: ") + folder);
        return;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        debug_trace(tool + QStringLiteral(" failed on ") + folder + QStringLiteral(": ") +
                    QString::fromLocal8Bit(process.readAll()).trimmed());
}

QString package_path(const QString& data, const QString& ext)
{
    return data + QStringLiteral("/mime/packages/lumetrix-") + ext + QStringLiteral(".xml");
}

QString entry_path(const QString& data, const QString& ext)
{
    return data + QStringLiteral("/applications/") + desktop_entry_id(ext);
}

QString mimeapps_path(const desktop_places& places)
{
    return places.user_config + QStringLiteral("/mimeapps.list");
}

// A file of the desktop's and the tool that brings its database up to date.
struct desktop_file {
    QString path;
    QString tool;
    QString database;
};

desktop_file package_file(const QString& data, const QString& ext)
{
    return {package_path(data, ext), QStringLiteral("update-mime-database"), data + QStringLiteral("/mime")};
}

desktop_file entry_file(const QString& data, const QString& ext)
{
    return {entry_path(data, ext), QStringLiteral("update-desktop-database"), data + QStringLiteral("/applications")};
}

bool put(const desktop_file& file, const QByteArray& content)
{
    if (!write_file(file.path, content))
        return false;
    run_tool(file.tool, file.database);
    return true;
}

// Removing a file that is not there is no failure.
bool drop(const desktop_file& file)
{
    if (!QFileInfo::exists(file.path))
        return true;
    if (!QFile::remove(file.path))
        return false;
    run_tool(file.tool, file.database);
    return true;
}

bool remove_package(const QString& data, const QString& ext)
{
    return drop(package_file(data, ext));
}

bool remove_entry(const QString& data, const QString& ext)
{
    return drop(entry_file(data, ext));
}

bool write_package(const QString& data, const QString& ext)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), desktop_mime_type(ext));
    w.writeTextElement(QStringLiteral("comment"), QLatin1String(comment_of(ext)));
    // The logs are text: editors stay among the openers.
    w.writeEmptyElement(QStringLiteral("sub-class-of"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
    w.writeEmptyElement(QStringLiteral("glob"));
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + ext);
    w.writeEndDocument();
    return put(package_file(data, ext), xml);
}

bool write_entry(const QString& data, const QString& ext, const QString& exec)
{
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Lumetrix\n"
                                        "GenericName=%1 viewer\n"
                                        "Comment=Opens %1 files\n"
                                        "Exec=%2\n"
                                        "MimeType=%3;\n"
                                        "NoDisplay=true\n"
                                        "Terminal=false\n")
                             .arg(QLatin1String(comment_of(ext)), exec, desktop_mime_type(ext));
    return put(entry_file(data, ext), text.toUtf8());
}

std::optional<QString> read_entry_exec(const QString& data, const QString& ext)
{
    QFile file(entry_path(data, ext));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool in_entry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            in_entry = line == QLatin1String("[Desktop Entry]");
        else if (in_entry && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return std::nullopt;
}

// ---- mimeapps.list: group lines edited in place, everything else kept ----

class mimeapps_list {
public:
    explicit mimeapps_list(QString path) : path_(std::move(path))
    {
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly))
            lines_ = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        while (!lines_.isEmpty() && lines_.last().isEmpty())
            lines_.removeLast();
    }

    QString value(const QString& group, const QString& key) const
    {
        const qsizetype at = find(group, key);
        return at < 0 ? QString() : lines_[at].mid(key.size() + 1);
    }

    void set(const QString& group, const QString& key, const QString& value)
    {
        const QString line = key + QLatin1Char('=') + value;
        const qsizetype at = find(group, key);
        if (at >= 0) {
            changed_ = changed_ || lines_[at] != line;
            lines_[at] = line;
            return;
        }
        qsizetype header = lines_.indexOf(QLatin1Char('[') + group + QLatin1Char(']'));
        if (header < 0) {
            if (!lines_.isEmpty())
                lines_.append(QString());
            lines_.append(QLatin1Char('[') + group + QLatin1Char(']'));
            header = lines_.size() - 1;
        }
        lines_.insert(header + 1, line);
        changed_ = true;
    }

    void remove(const QString& group, const QString& key)
    {
        const qsizetype at = find(group, key);
        if (at >= 0) {
            lines_.removeAt(at);
            changed_ = true;
        }
    }

    bool changed() const { return changed_; }

    bool save() const
    {
        return !changed_ || write_file(path_, (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

private:
    qsizetype find(const QString& group, const QString& key) const
    {
        const QString header = QLatin1Char('[') + group + QLatin1Char(']');
        bool in_group = false;
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const QString& line = lines_[i];
            if (line.startsWith(QLatin1Char('[')))
                in_group = line.trimmed() == header;
            else if (in_group && line.startsWith(key + QLatin1Char('=')))
                return i;
        }
        return -1;
    }

    QString path_;
    QStringList lines_;
    bool changed_ = false;
};

const QString default_group = QStringLiteral("Default Applications");
const QString added_group = QStringLiteral("Added Associations");

QStringList split_list(const QString& value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Takes our entry out of the type's associations; the user's default too when
// clear_default is set or it names our entry.
bool drop_user_default(const desktop_places& places, const QString& ext, bool clear_default)
{
    mimeapps_list list(mimeapps_path(places));
    const QString type = desktop_mime_type(ext);
    const QString id = desktop_entry_id(ext);
    if (clear_default || list.value(default_group, type) == id)
        list.remove(default_group, type);
    QStringList added = split_list(list.value(added_group, type));
    if (added.removeAll(id) > 0) {
        if (added.isEmpty())
            list.remove(added_group, type);
        else
            list.set(added_group, type, added.join(QLatin1Char(';')) + QLatin1Char(';'));
    }
    return list.changed() && list.save();
}

// ---- Exec values ----

bool needs_quotes(const QString& arg)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (arg.isEmpty())
        return true;
    for (QChar c : arg)
        if (reserved.contains(c))
            return true;
    return false;
}

QString quote_arg(const QString& raw)
{
    QString arg = raw;
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needs_quotes(arg))
        return arg;
    QString quoted = QStringLiteral("\"");
    for (QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The key-file string escapes, applied over the quoting.
QString escape_string(const QString& text)
{
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescape_string(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        switch (text[++i].unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += text[i];  // "\\" and anything unknown
        }
    }
    return out;
}

bool is_file_code(const QString& arg)
{
    return arg == QLatin1String("%f") || arg == QLatin1String("%F") || arg == QLatin1String("%u") ||
           arg == QLatin1String("%U");
}

}  // namespace

desktop_places desktop_places::from_environment()
{
    desktop_places p;
    const QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    p.machine_data = dirs.isEmpty() ? QStringLiteral("/usr/local/share") : dirs.first();
    p.user_data = env_folder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
    p.user_config = env_folder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    return p;
}

QString desktop_mime_type(const QString& ext)
{
    return QStringLiteral("application/x-lumetrix-") + ext;
}

QString desktop_entry_id(const QString& ext)
{
    return QStringLiteral("lumetrix-") + ext + QStringLiteral(".desktop");
}

QString desktop_exec_from_command(const QString& command)
{
    QString head = command;
    const bool takes_file = head.endsWith(QLatin1String(" %1"));
    if (takes_file)
        head.chop(3);
    if (head.size() >= 2 && head.startsWith(QLatin1Char('"')) && head.endsWith(QLatin1Char('"')))
        head = head.mid(1, head.size() - 2);
    return escape_string(quote_arg(head) + (takes_file ? QStringLiteral(" %f") : QString()));
}

QStringList desktop_exec_arguments(const QString& exec)
{
    const QString text = unescape_string(exec);
    QStringList args;
    QString current;
    bool in_arg = false, quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = in_arg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (in_arg)
                args.append(current);
            current.clear();
            in_arg = false;
        } else {
            current += c;
            in_arg = true;
        }
    }
    if (in_arg)
        args.append(current);
    for (QString& arg : args)
        if (!is_file_code(arg))
            arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return args;
}

QString command_from_desktop_exec(const QString& exec)
{
    const QStringList args = desktop_exec_arguments(exec);
    if (args.isEmpty())
        return QString();
    QString command = QLatin1Char('"') + args.first() + QLatin1Char('"');
    for (qsizetype i = 1; i < args.size(); ++i)
        command += QLatin1Char(' ') + (is_file_code(args[i]) ? QStringLiteral("%1") : args[i]);
    return command;
}

desktop_registry_store::desktop_registry_store(registry_store& fallback, QString program)
    : fallback_(fallback), program_(std::move(program))
{
}

bool desktop_registry_store::mapped_descendant_exists(registry_root root, const QString& key) const
{
    if (root != registry_root::classes_root)
        return false;
    const QString prefix = folded(key) + QLatin1Char('\\');
    const QString machine = desktop_places::from_environment().machine_data;
    for (const file_type& t : file_types) {
        const QString ext = QLatin1String(t.ext);
        if (command_key_of(ext).startsWith(prefix) && QFileInfo::exists(entry_path(machine, ext)))
            return true;
    }
    return false;
}

bool desktop_registry_store::key_exists(registry_root root, const QString& key) const
{
    const mapped_key m = classify(root, key);
    const QString machine = desktop_places::from_environment().machine_data;
    switch (m.kind) {
    case key_kind::type: return QFileInfo::exists(package_path(machine, m.ext));
    case key_kind::command: return QFileInfo::exists(entry_path(machine, m.ext));
    default: return fallback_.key_exists(root, key) || mapped_descendant_exists(root, key);
    }
}

bool desktop_registry_store::has_subkeys(registry_root root, const QString& key) const
{
    return fallback_.has_subkeys(root, key) || mapped_descendant_exists(root, key);
}

bool desktop_registry_store::create_key(registry_root root, const QString& key)
{
    const mapped_key m = classify(root, key);
    const QString machine = desktop_places::from_environment().machine_data;
    if (m.kind == key_kind::type && !QFileInfo::exists(package_path(machine, m.ext))) {
        if (!write_package(machine, m.ext))
            return false;
    } else if (m.kind == key_kind::command && !QFileInfo::exists(entry_path(machine, m.ext))) {
        // A new command key opens with this program until its value is set.
        if (!write_entry(machine, m.ext, desktop_exec_from_command(QLatin1Char('"') + program_ + QStringLiteral("\" %1"))))
            return false;
    }
    return fallback_.create_key(root, key) || m.kind == key_kind::type || m.kind == key_kind::command;
}

std::optional<registry_value> desktop_registry_store::query_value(registry_root root, const QString& key,
                                                                  const QString& name) const
{
    const mapped_key m = classify(root, key);
    const desktop_places places = desktop_places::from_environment();
    if (m.kind == key_kind::command && name.isEmpty()) {
        const auto exec = read_entry_exec(places.machine_data, m.ext);
        if (!exec)
            return std::nullopt;
        registry_value v;
        v.type = registry_type::string;
        v.text = command_from_desktop_exec(*exec);
        return v;
    }
    if (m.kind == key_kind::type && !QFileInfo::exists(package_path(places.machine_data, m.ext)))
        return std::nullopt;
    return fallback_.query_value(root, key, name);
}

bool desktop_registry_store::set_value(registry_root root, const QString& key, const QString& name,
                                       const registry_value& value)
{
    const mapped_key m = classify(root, key);
    const QString machine = desktop_places::from_environment().machine_data;
    switch (m.kind) {
    case key_kind::command:
        if (name.isEmpty() && value.type == registry_type::string)
            return QFileInfo::exists(entry_path(machine, m.ext)) &&
                   write_entry(machine, m.ext, desktop_exec_from_command(value.text));
        break;
    case key_kind::type:
        if (!QFileInfo::exists(package_path(machine, m.ext)))
            return false;
        fallback_.create_key(root, key);
        break;
    case key_kind::user_progids:
        if (folded(name) == m.ext + QStringLiteral("_auto_file")) {
            const bool stored = fallback_.set_value(root, key, name, value);
            return make_user_default(m.ext) && stored;
        }
        break;
    default: break;
    }
    return fallback_.set_value(root, key, name, value);
}

bool desktop_registry_store::delete_key(registry_root root, const QString& key)
{
    const mapped_key m = classify(root, key);
    const desktop_places places = desktop_places::from_environment();
    switch (m.kind) {
    case key_kind::type: {
        const bool existed = QFileInfo::exists(package_path(places.machine_data, m.ext));
        if (!remove_package(places.machine_data, m.ext))
            return false;
        return fallback_.delete_key(root, key) || existed;
    }
    case key_kind::command: {
        const bool existed = QFileInfo::exists(entry_path(places.machine_data, m.ext));
        if (!remove_entry(places.machine_data, m.ext))
            return false;
        return fallback_.delete_key(root, key) || existed;
    }
    case key_kind::user_progids: {
        // The user's own copy of the opener goes with the choice; the type stays.
        const bool existed = QFileInfo::exists(entry_path(places.user_data, m.ext));
        const bool dropped = drop_user_default(places, m.ext, false);
        remove_entry(places.user_data, m.ext);
        return fallback_.delete_key(root, key) || dropped || existed;
    }
    case key_kind::user_choice: {
        const bool dropped = drop_user_default(places, m.ext, true);
        return fallback_.delete_key(root, key) || dropped;
    }
    default:
        if (mapped_descendant_exists(root, key))
            return false;
        return fallback_.delete_key(root, key);
    }
}

bool desktop_registry_store::make_user_default(const QString& ext)
{
    const desktop_places places = desktop_places::from_environment();
    if (QFileInfo::exists(entry_path(places.machine_data, ext))) {
        // A user copy left from an earlier registration would hide the machine-wide opener.
        remove_entry(places.user_data, ext);
    } else {
        // Without the machine-wide type and opener the user's own desktop still
        // learns both, so the file opens for this user.
        if (!QFileInfo::exists(package_path(places.machine_data, ext)) && !write_package(places.user_data, ext))
            return false;
        const QString command = QLatin1Char('"') + program_ + QStringLiteral("\" %1");
        if (!write_entry(places.user_data, ext, desktop_exec_from_command(command)))
            return false;
    }
    mimeapps_list list(mimeapps_path(places));
    const QString type = desktop_mime_type(ext);
    const QString id = desktop_entry_id(ext);
    list.set(default_group, type, id);
    QStringList added = split_list(list.value(added_group, type));
    added.removeAll(id);
    added.prepend(id);
    list.set(added_group, type, added.join(QLatin1Char(';')) + QLatin1Char(';'));
    return list.save();
}

}  // namespace lumetrix
