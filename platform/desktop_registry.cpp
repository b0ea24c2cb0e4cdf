/*
 * Registers a file extension with a freedesktop desktop. A shared-mime-info package names the
 * type, a .desktop entry names the program that opens it, and the user's mimeapps.list makes that
 * entry the default. Paths come from the XDG variables on each call. Each file is compared first
 * and rewritten only when its content differs, and then the folder's database tool runs. Commands
 * of the form "program" %1 are converted to and from Exec lines with quoting, doubled % signs and
 * key-file escapes.
 */
#include "platform/desktop_registry.h"

#include "platform/debug_trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace lumetrix {

namespace {

QString desktop_mime_type(const QString& ext)
{
    return QStringLiteral("application/x-lumetrix-") + ext;
}

QString desktop_entry_id(const QString& ext)
{
    return QStringLiteral("lumetrix-") + ext + QStringLiteral(".desktop");
}

// Where the desktop keeps file types and openers.
struct desktop_places {
    QString machine_data;  // first folder of XDG_DATA_DIRS; /usr/local/share when unset
    QString user_data;     // XDG_DATA_HOME; ~/.local/share when unset
    QString user_config;   // XDG_CONFIG_HOME; ~/.config when unset
};

desktop_places places_from_environment()
{
    // An unset or empty variable falls back to the home folder plus the given suffix.
    auto folder = [](const char* name, const char* below_home) {
        const QString v = qEnvironmentVariable(name);
        return v.isEmpty() ? QDir::homePath() + QLatin1String(below_home) : v;
    };
    const QStringList dirs = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return {dirs.isEmpty() ? QStringLiteral("/usr/local/share") : dirs.first(),
            folder("XDG_DATA_HOME", "/.local/share"), folder("XDG_CONFIG_HOME", "/.config")};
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
    // Waits up to 30 seconds, then kills the tool and gives it one more second to end.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        debug_trace(tool + QStringLiteral(" did not finish: ") + folder);
        return;
    }
    // Output and errors are merged, so the trace carries whatever the tool printed.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        debug_trace(tool + QStringLiteral(" failed on ") + folder + QStringLiteral(": ")
                    + QString::fromLocal8Bit(process.readAll()).trimmed());
}

bool write_file(const QString& path, const QByteArray& content)
{
    // Parent folders are created first. QSaveFile replaces the target only when commit succeeds,
    // so a failed write leaves the old file as it was.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// A file of the desktop's and the tool that brings its folder's database up to date.
struct desktop_file {
    QString path;
    QString tool;
    QString database;

    bool exists() const { return QFileInfo::exists(path); }

    // A file that already holds the content is left alone, and so is the database.
    bool put(const QByteArray& content) const
    {
        QFile existing(path);
        // A missing or unreadable file falls through to the write, and the handle is closed before
        // the file is replaced.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
            return true;
        existing.close();
        if (!write_file(path, content))
            return false;
        run_tool(tool, database);
        return true;
    }

    void drop() const
    {
        // The tool runs only when a file was actually removed.
        if (QFile::remove(path))
            run_tool(tool, database);
    }
};

desktop_file package_file(const QString& data, const QString& ext)
{
    // The package goes in mime/packages while the tool rebuilds the whole mime folder; an entry's
    // database is the applications folder itself.
    const QString folder = data + QStringLiteral("/mime");
    return {folder + QStringLiteral("/packages/lumetrix-") + ext + QStringLiteral(".xml"),
            QStringLiteral("update-mime-database"), folder};
}

desktop_file entry_file(const QString& data, const QString& ext)
{
    const QString folder = data + QStringLiteral("/applications");
    return {folder + QLatin1Char('/') + desktop_entry_id(ext), QStringLiteral("update-desktop-database"), folder};
}

// "%" doubled, as the field codes need; quoted only when needed, as xdg-open
// runs a quoted program as an empty one.
QString quote_arg(const QString& arg)
{
    // Characters special to the shell or to the Exec rules force quoting. An argument that is not
    // empty and has none of them goes out bare with each % doubled, so 50% becomes 50%%.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (!arg.isEmpty() && std::none_of(arg.begin(), arg.end(), [](QChar c) { return reserved.contains(c); }))
        return QString(arg).replace(QLatin1Char('%'), QStringLiteral("%%"));
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (QStringLiteral("\"`$\\").contains(c))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The key-file string escapes, applied over the quoting.
QString escape_string(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // Each of backslash, newline, tab and carriage return maps by position to \\, \n, \t and
        // \r. So every backslash quote_arg added is doubled again in the file.
        const qsizetype at = QStringLiteral("\\\n\t\r").indexOf(c);
        out += at < 0 ? QString(c) : QLatin1Char('\\') + QStringLiteral("\\ntr")[at];
    }
    return out;
}

QString unescape_string(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Reverses escape_string and also reads \s as a space; a trailing lone backslash stays as
        // it is.
        const qsizetype at = QStringLiteral("ntrs").indexOf(text[++i]);
        out += at < 0 ? text[i] : QStringLiteral("\n\t\r ")[at];  // "\\" and anything unknown: the character
    }
    return out;
}

bool is_file_code(const QString& arg)
{
    return arg == QLatin1String("%f") || arg == QLatin1String("%F") || arg == QLatin1String("%u")
           || arg == QLatin1String("%U");
}

// The logs are text: editors stay among the openers.
bool write_package(const QString& data, const QString& ext, const QString& description)
{
    const QString xml = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                            "    <mime-type type=\"%1\">\n"
                            "        <comment>%2</comment>\n"
                            "        <sub-class-of type=\"text/plain\"/>\n"
                            "        <glob pattern=\"*.%3\"/>\n"
                            "    </mime-type>\n"
                            "</mime-info>\n")
                            .arg(desktop_mime_type(ext), description.toHtmlEscaped(), ext);
    return package_file(data, ext).put(xml.toUtf8());
}

bool write_entry(const QString& data, const QString& ext, const QString& description, const QString& command)
{
    // The description takes the key-file escapes. NoDisplay keeps the entry out of menus while it
    // still opens files of the type.
    const QString text =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Lumetrix\n"
            "GenericName=%1 viewer\n"
            "Comment=Opens %1 files\n"
            "Exec=%2\n"
            "MimeType=%3;\n"
            "NoDisplay=true\n"
            "Terminal=false\n")
            .arg(escape_string(description), desktop_exec_from_command(command), desktop_mime_type(ext));
    return entry_file(data, ext).put(text.toUtf8());
}

std::optional<QString> entry_exec(const QString& data, const QString& ext)
{
    QFile file(entry_file(data, ext).path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first Exec in the [Desktop Entry] group counts. Every header switches the group,
    // and the value comes back still escaped.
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

// The lines of the user's mimeapps.list; a type's line in a group is edited in
// place, everything else kept.
struct mimeapps_line {
    qsizetype at = -1;     // the type's line
    qsizetype group = -1;  // the group's header
};

mimeapps_line find_line(const QStringList& lines, const QString& group, const QString& type)
{
    mimeapps_line found;
    // Tracks the latest group header. The key must start its line, and the search stops at the
    // first match in the wanted group.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('[')))
            found.group = lines[i].trimmed() == QLatin1Char('[') + group + QLatin1Char(']') ? i : -1;
        else if (found.group >= 0 && lines[i].startsWith(type + QLatin1Char('=')))
            return {i, found.group};
    }
    return {-1, lines.indexOf(QLatin1Char('[') + group + QLatin1Char(']'))};
}

// An empty value takes the line out.
void set_line(QStringList& lines, const QString& group, const QString& type, const QString& value)
{
    mimeapps_line line = find_line(lines, group, type);
    // There are four cases. The line is removed, rewritten, or inserted first under an existing
    // header. Otherwise a new group is appended, after a blank line when the file has content. An
    // empty value with no line changes nothing.
    if (line.at >= 0 && value.isEmpty())
        lines.removeAt(line.at);
    else if (line.at >= 0)
        lines[line.at] = type + QLatin1Char('=') + value;
    else if (!value.isEmpty()) {
        if (line.group < 0) {
            if (!lines.isEmpty())
                lines.append(QString());
            lines.append(QLatin1Char('[') + group + QLatin1Char(']'));
            line.group = lines.size() - 1;
        }
        lines.insert(line.group + 1, type + QLatin1Char('=') + value);
    }
}

// Our entry first among the type's openers and its default, or taken out of
// both; the user's other choices stay.
bool set_user_default(const desktop_places& places, const QString& ext, bool ours)
{
    const QString path = places.user_config + QStringLiteral("/mimeapps.list");
    QFile file(path);
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Trailing empty lines are dropped before the copy is taken, so an unchanged file compares
    // equal and is not rewritten.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QStringList read = lines;

    const QString type = desktop_mime_type(ext);
    const QString id = desktop_entry_id(ext);
    const QString added_group = QStringLiteral("Added Associations");
    const mimeapps_line added_line = find_line(lines, added_group, type);
    QStringList added;
    if (added_line.at >= 0)
        added = lines[added_line.at].mid(type.size() + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Removing before prepending keeps one copy and puts it first: a.desktop;lumetrix-x.desktop;
    // becomes lumetrix-x.desktop;a.desktop;.
    added.removeAll(id);
    if (ours)
        added.prepend(id);
    set_line(lines, QStringLiteral("Default Applications"), type, ours ? id : QString());
    set_line(lines, added_group, type, added.isEmpty() ? QString() : added.join(QLatin1Char(';')) + QLatin1Char(';'));
    // The file is written only when something changed, with one line end after the last line. A
    // missing file reads as empty.
    return lines == read || write_file(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

}  // namespace

QString desktop_exec_from_command(const QString& command)
{
    QString head = command;
    // Only a trailing " %1" becomes the %f field code. The rest loses one pair of outer quotes and
    // goes to quote_arg as one program argument. "/opt/my app/v" %1 gives "/opt/my app/v" %f.
    const bool takes_file = head.endsWith(QLatin1String(" %1"));
    if (takes_file)
        head.chop(3);
    if (head.size() >= 2 && head.startsWith(QLatin1Char('"')) && head.endsWith(QLatin1Char('"')))
        head = head.mid(1, head.size() - 2);
    return escape_string(quote_arg(head) + (takes_file ? QStringLiteral(" %f") : QString()));
}

QStringList desktop_exec_arguments(const QString& exec)
{
    // The key-file escapes are undone first, then the text splits at unquoted blanks. Within
    // double quotes a backslash takes the next character literally, and "" still yields an empty
    // argument.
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
    // %% becomes % in every argument except a bare field code.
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
    // The program is always quoted, field codes become %1 and other arguments stay bare. "/opt/my
    // app/v" %f gives back "/opt/my app/v" %1, and an empty Exec gives an empty command.
    QString command = QLatin1Char('"') + args.first() + QLatin1Char('"');
    for (qsizetype i = 1; i < args.size(); ++i)
        command += QLatin1Char(' ') + (is_file_code(args[i]) ? QStringLiteral("%1") : args[i]);
    return command;
}

std::optional<QString> desktop_file_types::opener(const QString& ext) const
{
    // Only the machine-wide entry is read, so a registration made for the user alone gives no
    // opener here.
    const auto exec = entry_exec(places_from_environment().machine_data, ext);
    if (!exec)
        return std::nullopt;
    return command_from_desktop_exec(*exec);
}

bool desktop_file_types::register_for_machine(const QString& ext, const QString& description, const QString& command)
{
    const QString machine = places_from_environment().machine_data;
    return write_package(machine, ext, description) && write_entry(machine, ext, description, command);
}

bool desktop_file_types::register_for_user(const QString& ext, const QString& description, const QString& command)
{
    const desktop_places places = places_from_environment();
    // Both branches end by making the entry the user's default, and only after the files that
    // branch needs were written.
    if (entry_file(places.machine_data, ext).exists()) {
        // A user copy left from an earlier registration would hide the machine-wide opener.
        entry_file(places.user_data, ext).drop();
    } else {
        // Without the machine-wide type and opener the user's own desktop still
        // learns both, so the file opens for this user.
        if (!package_file(places.machine_data, ext).exists() && !write_package(places.user_data, ext, description))
            return false;
        if (!write_entry(places.user_data, ext, description, command))
            return false;
    }
    return set_user_default(places, ext, true);
}

void desktop_file_types::remove(const QString& ext)
{
    const desktop_places places = places_from_environment();
    // Clears the user's default first, then drops both entries; the mime packages stay where they
    // are.
    set_user_default(places, ext, false);
    entry_file(places.user_data, ext).drop();
    entry_file(places.machine_data, ext).drop();
}

}  // namespace lumetrix
