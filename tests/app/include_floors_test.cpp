// The folders form floors: each includes only from the floors below it, and a
// folder's widget-free core never includes a window. Read from the #include
// lines of the source tree itself.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Lowest first. Folders on one floor do not include each other.
const std::map<QString, int> floors = {
    {QStringLiteral("platform"), 0}, {QStringLiteral("instruments"), 1}, {QStringLiteral("app"), 2},
    {QStringLiteral("varnox"), 3},   {QStringLiteral("sensorlogs"), 3},  {QStringLiteral("modbus"), 4},
    {QStringLiteral("launcher"), 5},
};

struct include_line {
    QString file;  // relative to the source tree
    int line = 0;
    QString target;
};

// "varnox/forms/x.h" -> {"varnox", true}
std::pair<QString, bool> place_of(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return {parts.value(0), parts.size() > 2 && parts.value(1) == QLatin1String("forms")};
}

std::vector<include_line> tree_includes()
{
    const QString root = QStringLiteral(LUMETRIX_SOURCE_DIR);
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    std::vector<include_line> out;
    for (const auto& [folder, floor] : floors) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString relative = path.mid(root.size() + 1);
            int number = 0;
            while (!file.atEnd()) {
                ++number;
                const auto m = include.match(QString::fromUtf8(file.readLine()));
                if (m.hasMatch() && m.captured(1).contains(QLatin1Char('/')))
                    out.push_back({relative, number, m.captured(1)});
            }
        }
    }
    return out;
}

std::string where(const include_line& inc)
{
    return (inc.file + QLatin1Char(':') + QString::number(inc.line) + QStringLiteral(" includes ") + inc.target)
        .toStdString();
}

}  // namespace

TEST(IncludeFloors, NoFolderIncludesAFloorAboveOrBesideIt)
{
    const std::vector<include_line> includes = tree_includes();
    ASSERT_FALSE(includes.empty());
    for (const include_line& inc : includes) {
        const auto [from, from_forms] = place_of(inc.file);
        const auto [to, to_forms] = place_of(inc.target);
        const auto to_floor = floors.find(to);
        if (to_floor == floors.end())
            continue;  // Qt, the standard library, generated files
        if (from == to)
            continue;
        EXPECT_LT(to_floor->second, floors.at(from)) << where(inc);
    }
}

TEST(IncludeFloors, NoCoreIncludesAWindow)
{
    for (const include_line& inc : tree_includes()) {
        const auto [from, from_forms] = place_of(inc.file);
        const auto [to, to_forms] = place_of(inc.target);
        // The program's entry opens the first window.
        const bool entry = inc.file.endsWith(QLatin1String("/main.cpp"));
        if (!from_forms && !entry) {
            EXPECT_FALSE(to_forms) << where(inc);
        }
    }
}
