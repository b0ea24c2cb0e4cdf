#include "platform/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace lumetrix {

namespace {

QStringList read_lines(const QString& path, bool* exists)
{
    QFile file(path);
    *exists = file.open(QIODevice::ReadOnly);
    if (!*exists)
        return {};
    QByteArray bytes = file.readAll();
    // Editors may put a UTF-8 byte-order mark in front of the first section.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromLatin1(bytes);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The section name of a "[name]" line, or a null string.
QString section_of(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return {};
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    return close < 0 ? t.mid(1).trimmed() : t.mid(1, close - 1).trimmed();
}

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the section's body, or -1.
qsizetype find_section(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = section_of(lines[i]);
        if (!name.isNull() && same(name, section))
            return i + 1;
    }
    return -1;
}

// Index of the key's line within the section starting at body, or -1; end gets
// one past the section's last line.
qsizetype find_key(const QStringList& lines, qsizetype body, const QString& key, qsizetype* end)
{
    qsizetype found = -1;
    qsizetype i = body;
    for (; i < lines.size(); ++i) {
        if (!section_of(lines[i]).isNull())
            break;
        const QString& line = lines[i];
        if (line.trimmed().startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (found < 0 && same(line.left(eq).trimmed(), key.trimmed()))
            found = i;
    }
    *end = i;
    return found;
}

}  // namespace

int read_private_profile(const QString& path, const QString& section, const QString& key, const QString& fallback,
                         int buffer_size, QString& value)
{
    const int limit = buffer_size > 0 ? buffer_size - 1 : 0;
    QString result = fallback;
    bool exists = false;
    const QStringList lines = read_lines(path, &exists);
    const qsizetype body = exists ? find_section(lines, section) : -1;
    if (body >= 0) {
        qsizetype end = 0;
        const qsizetype at = find_key(lines, body, key, &end);
        if (at >= 0) {
            const QString& line = lines[at];
            result = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
            // Windows drops one pair of enclosing quotes.
            if (result.size() >= 2 && result.front() == result.back()
                && (result.front() == QLatin1Char('"') || result.front() == QLatin1Char('\'')))
                result = result.mid(1, result.size() - 2);
        }
    }
    value = result.left(limit);
    return static_cast<int>(value.size());
}

int write_private_profile(const QString& path, const QString& section, const QString& key, const QString& value)
{
    if (key.trimmed().isEmpty() || section.trimmed().isEmpty())
        return 0;
    // A line break in a value would make a new line of the file.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString entry = key.trimmed() + QLatin1Char('=') + clean;

    bool exists = false;
    QStringList lines = read_lines(path, &exists);
    // A file that is there but cannot be read would be replaced by one key alone.
    if (!exists && QFileInfo::exists(path))
        return 0;
    const qsizetype body = find_section(lines, section);
    if (body < 0) {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    } else {
        qsizetype end = 0;
        const qsizetype at = find_key(lines, body, key, &end);
        if (at >= 0) {
            lines[at] = entry;
        } else {
            // After the section's last non-empty line.
            qsizetype insert = end;
            while (insert > body && lines[insert - 1].trimmed().isEmpty())
                --insert;
            lines.insert(insert, entry);
        }
    }

    // Written to a temporary file and renamed, so a failure never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size())
        return 0;
    return file.commit() ? 1 : 0;
}

}  // namespace lumetrix
