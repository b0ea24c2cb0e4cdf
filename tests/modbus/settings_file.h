#pragma once
// The settings file of a test's own folder, read as it stands on disk.
#include <QDir>
#include <QFile>
#include <QString>

namespace lumetrix::test {

// The value of a key, leading blank and all; "<no file>" / "<no key>" when absent.
inline QString stored_value(const QDir& dir, const QString& key)
{
    QFile f(dir.filePath(QStringLiteral("Lumetrix.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).remove(QLatin1Char('\r'));
        if (text.startsWith(key + QLatin1Char('='), Qt::CaseInsensitive))
            return text.mid(key.size() + 1);
    }
    return QStringLiteral("<no key>");
}

}  // namespace lumetrix::test
