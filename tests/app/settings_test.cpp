/*
 * Checks Lumetrix.ini, which lives in the current folder and holds one [Lumetrix] section with
 * CRLF lines. A missing file or key reads as empty or 0, the first write creates the file, values
 * are cut to 49 characters, keys ignore case, and numbers read as their leading number rounded
 * half to even.
 */
#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// Runs the test in a folder of its own: the settings file follows the current folder.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = QDir::currentPath();
        // ASSERT stops the test if the folder cannot be entered, so nothing is written to the
        // starting folder.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QByteArray file() const
    {
        QFile f(dir.filePath(QStringLiteral("Lumetrix.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QString previous;
};

}  // namespace

TEST_F(Settings, MissingFileReadsEmptyAndTheFirstWriteCreatesIt)
{
    EXPECT_EQ(read_ini(ini_key::max_sys), QString());
    EXPECT_EQ(read_ini_int16(ini_key::max_sys), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Lumetrix.ini"))));
    write_ini(ini_key::scale_polar_a, QStringLiteral(" 999"));
    EXPECT_EQ(file(), QByteArray("[Lumetrix]\r\nscale_polar_a= 999\r\n"));
    EXPECT_DOUBLE_EQ(read_ini_double(ini_key::scale_polar_a), 999.0);
}

TEST_F(Settings, NumbersReadAsLeadingNumberRoundedHalfEven)
{
    // Traced: "2.5" rounds to 2 and "3.5" to 4; "40000", "-99999" and "1e10" all give 0; "&HFF"
    // reads as hexadecimal 255.
    const std::pair<const char*, std::int16_t> cases[] = {
        {" 7", 7},        {"2.5", 2},   {"3.5", 4},    {"abc", 0},  {"", 0},       {"-2", -2},
        {"32767", 32767}, {"40000", 0}, {"-99999", 0}, {"1e10", 0}, {"&HFF", 255},
    };
    for (auto [text, expected] : cases) {
        write_ini(ini_key::max_sys, QString::fromLatin1(text));
        EXPECT_EQ(read_ini_int16(ini_key::max_sys), expected) << text;
    }
}

TEST_F(Settings, ValuesAreCutTo49Characters)
{
    write_ini(ini_key::xy_tmv, QString(60, QLatin1Char('7')));
    EXPECT_EQ(read_ini(ini_key::xy_tmv), QString(49, QLatin1Char('7')));
}

TEST_F(Settings, KeysIgnoreCaseAndAnotherFolderHasItsOwnFile)
{
    write_ini(QStringLiteral("MAX_SYS_RU"), QStringLiteral(" 3"));
    // The value was written with a leading space and reads back without it.
    EXPECT_EQ(read_ini(ini_key::max_sys_RU), QStringLiteral("3"));
    QTemporaryDir other;
    ASSERT_TRUE(QDir::setCurrent(other.path()));
    EXPECT_EQ(read_ini(ini_key::max_sys_RU), QString());
    write_ini(ini_key::th_dig_val(1), QStringLiteral(" 1"));
    EXPECT_TRUE(QFile::exists(other.filePath(QStringLiteral("Lumetrix.ini"))));
    // file() still reads the fixture's first folder, so the key written here is not in it.
    EXPECT_FALSE(file().contains("th_dig_val 1"));
}
