#include "launcher/registration.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

class Registration : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = std::make_unique<file_registry_store>(dir.filePath(QStringLiteral("reg.json")));
        set_registry_override(store.get());
        reg_value.clear();
    }
    void TearDown() override { set_registry_override(nullptr); }

    QString value(registry_root root, const QString& key, const QString& name = QString())
    {
        auto v = store->query_value(root, key, name);
        return v ? v->text : QStringLiteral("<missing>");
    }

    QTemporaryDir dir;
    std::unique_ptr<file_registry_store> store;
    const QString cmd = registration_command(QStringLiteral("/opt/lumetrix"));
    const QString fe = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.xlg");
};

}  // namespace

TEST_F(Registration, CommandNamesTheProgramFile)
{
    EXPECT_EQ(cmd, QStringLiteral("\"/opt/lumetrix/Lumetrix\" %1"));
}

TEST_F(Registration, RegisterTwiceThenRemove)
{
    // An earlier per-user choice is replaced.
    store->create_key(registry_root::current_user, fe + QStringLiteral("\\UserChoice"));

    EXPECT_EQ(register_extension(log_kind_of(log_system::varnox), cmd),
              QStringLiteral(".xlg files registered for:\r\n\"/opt/lumetrix/Lumetrix\" %1\r\n"));
    EXPECT_EQ(value(registry_root::classes_root, QStringLiteral(".xlg")), QStringLiteral("xlg_auto_file"));
    EXPECT_EQ(value(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command")), cmd);
    EXPECT_EQ(value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("a")),
              QStringLiteral("Lumetrix.exe"));
    EXPECT_EQ(value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("MRUList")),
              QStringLiteral("a"));
    const auto none = store->query_value(registry_root::current_user, fe + QStringLiteral("\\OpenWithProgids"),
                                         QStringLiteral("xlg_auto_file"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->type, registry_type::none);
    EXPECT_FALSE(store->key_exists(registry_root::current_user, fe + QStringLiteral("\\UserChoice")));

    // Second time: reported, nothing written, even from another folder.
    EXPECT_EQ(register_extension(log_kind_of(log_system::varnox), registration_command(QStringLiteral("/elsewhere"))),
              QStringLiteral(".xlg files already registered for:\r\n\"/opt/lumetrix/Lumetrix\" %1\r\n"));
    EXPECT_EQ(value(registry_root::classes_root, QStringLiteral("xlg_auto_file\\shell\\open\\command")), cmd);

    remove_registrations();
    EXPECT_FALSE(store->key_exists(registry_root::classes_root, QStringLiteral("xlg_auto_file")));
    EXPECT_FALSE(store->key_exists(registry_root::current_user, fe));
    // The extension key stays, naming a type that is gone.
    EXPECT_EQ(value(registry_root::classes_root, QStringLiteral(".xlg")), QStringLiteral("xlg_auto_file"));
    EXPECT_TRUE(register_extension(log_kind_of(log_system::varnox), cmd).startsWith(QStringLiteral(".xlg files registered for:")));
}

TEST_F(Registration, WithoutRightsTheUserIsToldAndTheUserChoiceIsStillMade)
{
    store->create_key(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"));
    store->set_value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("a"),
                     registry_value{registry_type::string, QStringLiteral("Other.exe"), 0});
    store->set_classes_root_read_only(true);
    const QString notice = register_extension(log_kind_of(log_system::rudlex), cmd);
    EXPECT_TRUE(notice.contains(QStringLiteral("could not be registered"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("dministrator")));
    EXPECT_FALSE(store->key_exists(registry_root::classes_root, QStringLiteral("rlg_auto_file\\shell\\open\\command")));
    // Another type's per-user keys are untouched; this type's are written.
    EXPECT_EQ(value(registry_root::current_user, fe + QStringLiteral("\\OpenWithList"), QStringLiteral("a")),
              QStringLiteral("Other.exe"));
    const QString rlg = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.rlg");
    EXPECT_EQ(value(registry_root::current_user, rlg + QStringLiteral("\\OpenWithList"), QStringLiteral("a")),
              QStringLiteral("Lumetrix.exe"));
    EXPECT_TRUE(store->query_value(registry_root::current_user, rlg + QStringLiteral("\\OpenWithProgids"),
                                   QStringLiteral("rlg_auto_file")).has_value());
}

TEST_F(Registration, ACommandValueThatIsNoStringCountsAsRegistered)
{
    store->create_key(registry_root::classes_root, QStringLiteral("zlg_auto_file\\shell\\open\\command"));
    store->set_value(registry_root::classes_root, QStringLiteral("zlg_auto_file\\shell\\open\\command"), QString(),
                     registry_value{registry_type::dword, QString(), 5});
    reg_value = QStringLiteral("earlier");
    EXPECT_EQ(register_extension(log_kind_of(log_system::zentor), cmd),
              QStringLiteral(".zlg files already registered for:\r\nearlier\r\n"));
}
