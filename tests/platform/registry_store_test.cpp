/*
 * Tests remove_leftover_registry_store on a fresh config folder for each case. If
 * Lumetrix/registry.json is present, it is deleted and the call returns true. The Lumetrix folder
 * is removed only when nothing else is left in it. With nothing to delete the call returns false,
 * and a second call after every case must also return false.
 */
#include "platform/registry_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// Creates any missing parent folders, then writes a small JSON body; only the file's presence
// matters here.
void write_file(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"keys\": {}}");
}

}  // namespace

TEST(LeftoverRegistryStore, TheOldFileGoesAndItsFolderOnlyWhenEmpty)
{
    struct leftover_case {
        const char* name;
        bool store;       // <config>/Lumetrix/registry.json is there
        bool other_file;  // and another file beside it
        bool removed;
        bool folder_kept;
    };
    const leftover_case cases[] = {
        {"store alone", true, false, true, false},
        {"store beside another file", true, true, true, true},
        {"no store", false, true, false, true},
        {"no folder", false, false, false, false},
    };
    for (const leftover_case& c : cases) {
        QTemporaryDir config;
        const QString folder = config.filePath(QStringLiteral("Lumetrix"));
        if (c.store)
            write_file(folder + QStringLiteral("/registry.json"));
        if (c.other_file)
            write_file(folder + QStringLiteral("/other.txt"));
        EXPECT_EQ(remove_leftover_registry_store(config.path()), c.removed) << c.name;
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/registry.json"))) << c.name;
        // The folder survives only where another file keeps it from being empty.
        EXPECT_EQ(QFileInfo::exists(folder), c.folder_kept) << c.name;
        if (c.other_file) {
            EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/other.txt"))) << c.name;
        }
        // A second start finds nothing to do.
        EXPECT_FALSE(remove_leftover_registry_store(config.path())) << c.name;
    }
}
