#include "platform/registry_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

TEST(FileRegistryStore, KeysValuesAndDeletionRules)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reg.json"));
    {
        file_registry_store reg(path);
        EXPECT_FALSE(reg.key_exists(registry_root::classes_root, QStringLiteral(".xlg")));
        EXPECT_TRUE(reg.create_key(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command")));
        EXPECT_TRUE(reg.key_exists(registry_root::classes_root, QStringLiteral("XLG_AUTO_FILE\\shell")));
        registry_value v{registry_type::string, QStringLiteral("cmd"), 0};
        EXPECT_TRUE(reg.set_value(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command"), QString(), v));
        // set_value never creates keys
        EXPECT_FALSE(reg.set_value(registry_root::current_user, QStringLiteral("nope"), QString(), v));
        // a key with subkeys cannot be deleted
        EXPECT_FALSE(reg.delete_key(registry_root::classes_root, QStringLiteral("xlg_auto_file")));
        EXPECT_TRUE(reg.has_subkeys(registry_root::classes_root, QStringLiteral("xlg_auto_file")));
    }
    // Reopened from the file: everything is still there.
    file_registry_store reg(path);
    const auto v = reg.query_value(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command"), QString());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->text, QStringLiteral("cmd"));
    EXPECT_FALSE(reg.key_exists(registry_root::current_user, QStringLiteral("xlg_auto_file")));
    EXPECT_TRUE(reg.delete_key(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command")));
    EXPECT_FALSE(reg.delete_key(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command")));
}

TEST(FileRegistryStore, ReadOnlyClassesRootRefusesWrites)
{
    QTemporaryDir dir;
    file_registry_store reg(dir.filePath(QStringLiteral("reg.json")));
    reg.set_classes_root_read_only(true);
    EXPECT_FALSE(reg.create_key(registry_root::classes_root, QStringLiteral(".xlg")));
    EXPECT_TRUE(reg.create_key(registry_root::current_user, QStringLiteral("Software\\x")));
}

TEST(FileRegistryStore, ADamagedFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reg.json"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    file_registry_store reg(path);
    EXPECT_FALSE(reg.key_exists(registry_root::classes_root, QStringLiteral(".xlg")));
    EXPECT_TRUE(reg.create_key(registry_root::classes_root, QStringLiteral(".xlg")));
}
