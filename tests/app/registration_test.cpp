/*
 * Checks register_extension and remove_registrations against memory_file_types, which the fixture
 * installs with set_registry_override before each test and removes after it. A first registration
 * writes the machine-wide opener, then the user's choice, and reports the command in CRLF-ended
 * lines; once a machine-wide opener exists, later calls only report it. Without administrator
 * rights the machine write fails, the user's choice is still made and a notice is returned on
 * every try.
 */
#include "launcher/registration.h"
#include "memory_file_types.h"

#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

class Registration : public ::testing::Test {
protected:
    void SetUp() override
    {
        // reg_value is cleared so a command read in one test cannot satisfy a check in the next.
        set_registry_override(&types);
        reg_value.clear();
    }
    void TearDown() override { set_registry_override(nullptr); }

    memory_file_types types;
    const QString cmd = registration_command(QStringLiteral("/opt/lumetrix"));
    const log_kind& varnox = log_kind_of(log_system::varnox);
    const log_kind& rudlex = log_kind_of(log_system::rudlex);
};

}  // namespace

TEST_F(Registration, CommandNamesTheProgramFile)
{
    EXPECT_EQ(cmd, QStringLiteral("\"/opt/lumetrix/Lumetrix\" %1"));
}

TEST_F(Registration, RegisterTwiceThenRemove)
{
    // An earlier choice of the user's is replaced.
    types.types[QStringLiteral("xlg")].user = QStringLiteral("\"/usr/bin/editor\" %1");

    EXPECT_EQ(register_extension(varnox, cmd),
              QStringLiteral(".xlg files registered for:\r\n\"/opt/lumetrix/Lumetrix\" %1\r\n"));
    const memory_file_types::type_state& xlg = types.types[QStringLiteral("xlg")];
    EXPECT_EQ(xlg.description, QStringLiteral("Varnox log"));
    EXPECT_EQ(xlg.machine, cmd);
    EXPECT_EQ(xlg.user, cmd);
    // Machine-wide first, then the user's choice.
    EXPECT_EQ(types.calls, (QStringList{"machine xlg", "user xlg"}));

    // Second time: reported with the stored command, nothing written, even from another folder.
    types.calls.clear();
    EXPECT_EQ(register_extension(varnox, registration_command(QStringLiteral("/elsewhere"))),
              QStringLiteral(".xlg files already registered for:\r\n\"/opt/lumetrix/Lumetrix\" %1\r\n"));
    // reg_value holds the stored command, not the one built from "/elsewhere".
    EXPECT_EQ(reg_value, cmd);
    EXPECT_TRUE(types.calls.isEmpty());

    remove_registrations();
    // All three extensions are removed, including the two never registered here.
    EXPECT_EQ(types.calls, (QStringList{"remove xlg", "remove rlg", "remove zlg"}));
    EXPECT_FALSE(xlg.machine.has_value());
    EXPECT_FALSE(xlg.user.has_value());
    // The file type stays.
    EXPECT_EQ(xlg.description, QStringLiteral("Varnox log"));
    // With the machine-wide opener gone, registering writes again instead of reporting "already
    // registered".
    EXPECT_TRUE(register_extension(varnox, cmd).startsWith(QStringLiteral(".xlg files registered for:")));
}

TEST_F(Registration, WithoutRightsTheUserIsToldAndTheUserChoiceIsStillMade)
{
    types.types[QStringLiteral("xlg")].user = QStringLiteral("\"/usr/bin/other\" %1");
    types.machine_writable = false;
    const QString notice = register_extension(rudlex, cmd);
    EXPECT_EQ(notice, QStringLiteral(".rlg files could not be registered.\r\nAdministrator rights are needed: start "
                                     "Lumetrix as administrator and try again.\r\n"));
    EXPECT_EQ(types.calls, (QStringList{"machine rlg", "user rlg"}));
    // opener reads only the machine-wide command, so it stays empty.
    EXPECT_FALSE(types.opener(QStringLiteral("rlg")).has_value());
    EXPECT_EQ(types.types[QStringLiteral("rlg")].user, cmd);
    // Another type's choice is untouched.
    EXPECT_EQ(types.types[QStringLiteral("xlg")].user, QStringLiteral("\"/usr/bin/other\" %1"));
    // Still no opener for every user: the next try asks again.
    EXPECT_EQ(register_extension(rudlex, cmd), notice);
}
