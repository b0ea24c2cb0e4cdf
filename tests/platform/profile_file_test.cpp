/*
 * Tests read_private_profile and write_private_profile on INI files in temporary folders. The
 * first write creates the file, its section and its key. Section and key lookup ignores case, and
 * the first match wins. Read values are cut to the buffer size with their quotes dropped, and a
 * UTF-8 byte order mark before the first section is skipped. Files are written with CR LF line
 * ends. A write returns nonzero when it succeeds and 0 when the file cannot be written.
 */
#include "platform/profile_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lumetrix;

namespace {

// Reads with an empty default into a 50-character buffer; the cutting test shows this returns at
// most 49 characters.
QString read(const QString& path, const QString& section, const QString& key, int buffer = 50)
{
    QString value;
    read_private_profile(path, section, key, QString(), buffer, value);
    return value;
}

QByteArray contents(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(ProfileFile, FirstWriteCreatesFileSectionAndKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Lumetrix.ini"));
    // Before the file exists, the read returns the empty default.
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("max_sys")), QString());
    EXPECT_NE(write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("max_sys"), QStringLiteral(" 1")),
              0);
    // The value is written exactly as given, leading blank included, after key= with no blank
    // added.
    EXPECT_EQ(contents(path), QByteArray("[Lumetrix]\r\nmax_sys= 1\r\n"));
    EXPECT_NE(write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("xy_tmv"), QStringLiteral("0")),
              0);
    // Writing MAX_SYS replaces the max_sys line in place, taking the new spelling, while xy_tmv
    // stays where it was added, after it in the section.
    EXPECT_NE(write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("MAX_SYS"), QStringLiteral(" 3")),
              0);
    EXPECT_EQ(contents(path), QByteArray("[Lumetrix]\r\nMAX_SYS= 3\r\nxy_tmv=0\r\n"));
}

TEST(ProfileFile, SectionAndKeyIgnoreCaseAndTheFirstMatchWins)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    // The file has only LF line ends, a comment, blanks around the key and value, a repeated key,
    // and a second section whose name differs only in case.
    put(path, "; comment\n[other]\nkey=wrong\n[LUMETRIX]\n  Key = first  \nkey=second\n[lumetrix]\nkey=third\n");
    // Blanks around the key and the value are trimmed, and Key in the first matching section is
    // the line that is read.
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("KEY")), QStringLiteral("first"));
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("nokey")), QString());
    EXPECT_EQ(read(path, QStringLiteral("missing"), QStringLiteral("key")), QString());
    // The write replaces the first match, since the read afterwards gives new while key=second is
    // still in the file.
    write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("key"), QStringLiteral("new"));
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("key")), QStringLiteral("new"));
    // The other sections are kept as they were.
    EXPECT_TRUE(contents(path).contains("[other]\r\nkey=wrong\r\n"));
    EXPECT_TRUE(contents(path).contains("key=second"));
}

TEST(ProfileFile, ValueIsCutToTheBufferAndQuotesAreDropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    const QString sixty(60, QLatin1Char('v'));
    write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("k"), sixty);
    // Sixty characters are written in full, but a 50-character buffer returns only the first 49.
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("k")), QString(49, QLatin1Char('v')));
    put(path, "[Lumetrix]\nq=\"quoted value\"\nblank=\n");
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("q")), QStringLiteral("quoted value"));
    QString value;
    // An empty value makes read_private_profile return 0.
    EXPECT_EQ(read_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("blank"), QString(), 50, value), 0);
}

TEST(ProfileFile, AByteOrderMarkBeforeTheFirstSectionIsIgnored)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    // EF BB BF is the UTF-8 byte order mark; the section header right after it must still be
    // found.
    put(path, "\xEF\xBB\xBF[Lumetrix]\r\nmax_sys= 4\r\n");
    EXPECT_EQ(read(path, QStringLiteral("Lumetrix"), QStringLiteral("max_sys")), QStringLiteral("4"));
}

TEST(ProfileFile, ALineBreakInAValueCannotAddLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    write_private_profile(path, QStringLiteral("Lumetrix"), QStringLiteral("k"), QStringLiteral("1\r\n[evil]\r\nx=1"));
    // The CR LF inside the value must not reach the file as line ends, so no [evil] section with
    // key x can appear.
    EXPECT_EQ(read(path, QStringLiteral("evil"), QStringLiteral("x")), QString());
}

TEST(ProfileFile, AFolderWithoutWriteAccessFailsQuietly)
{
    // The folder cannot be created under /proc, so the write returns 0.
    EXPECT_EQ(write_private_profile(QStringLiteral("/proc/no/such/Lumetrix.ini"), QStringLiteral("Lumetrix"),
                                    QStringLiteral("k"), QStringLiteral("v")),
              0);
}
