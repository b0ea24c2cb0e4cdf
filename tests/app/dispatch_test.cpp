/*
 * Table tests for the launcher's command-line handling. clean_start_file turns the raw command
 * line into a file path, choose_viewer picks a viewer from that path's name, and no_match_notice
 * builds the message lines for a dated name that fits no viewer. The cases pin down the rules.
 * Quotes are removed only when the line has a ".". The text is cut three characters after the last
 * ".". Extensions and system letters are case-sensitive. An undated or "."-free name gives none
 * rather than no_match.
 */
#include "launcher/dispatch.h"

#include <gtest/gtest.h>

using namespace lumetrix;

// start_file is the expected result of clean_start_file, and choice is what choose_viewer must
// give for it.
struct dispatch_case {
    const char* command_line;
    const char* start_file;  // after cleaning
    viewer_choice choice;
};

TEST(Dispatch, CleansTheCommandLineAndPicksTheViewerFromTheName)
{
    // The cut counts from the last ".", even one in a folder name. For example,
    // "C:\Logs.d\20240301Va" keeps "d\2" after "Logs." and becomes "C:\Logs.d\2".
    const dispatch_case cases[] = {
        {"\"C:\\Logs\\20240301Va_u1.xlg\"", "C:\\Logs\\20240301Va_u1.xlg", viewer_choice::varnox},
        {"C:\\Logs\\20240301Ru_u1.rlg", "C:\\Logs\\20240301Ru_u1.rlg", viewer_choice::rudlex},
        {"C:\\Logs\\20240301ZE_u1.zlg", "C:\\Logs\\20240301ZE_u1.zlg", viewer_choice::zentor},
        {"/home/eng/logs/20240301Ru_u1.rlg", "/home/eng/logs/20240301Ru_u1.rlg", viewer_choice::rudlex},
        {"20240301Va_u1.xlg", "20240301Va_u1.xlg", viewer_choice::varnox},
        // letter case counts
        {"C:\\Logs\\20240301Va_u1.XLG", "C:\\Logs\\20240301Va_u1.XLG", viewer_choice::no_match},
        {"C:\\Logs\\20240301va_u1.xlg", "C:\\Logs\\20240301va_u1.xlg", viewer_choice::no_match},
        // cut three characters after the last "."
        {"C:\\Logs\\20240301Va_u1.xlg.bak", "C:\\Logs\\20240301Va_u1.xlg.bak", viewer_choice::no_match},
        {"C:\\Logs\\20240301Va_u1.xlgxyz", "C:\\Logs\\20240301Va_u1.xlg", viewer_choice::varnox},
        {"C:\\Logs\\20240301.xlg", "C:\\Logs\\20240301.xlg", viewer_choice::no_match},
        // the wrong system's extension
        {"C:\\Logs\\20240301Va_u1.rlg", "C:\\Logs\\20240301Va_u1.rlg", viewer_choice::no_match},
        // no "." at all: quotes kept, no leading number, nothing happens
        {"\"C:\\Logs\\README\"", "\"C:\\Logs\\README\"", viewer_choice::none},
        {"C:\\Logs\\00000000Va.xlg", "C:\\Logs\\00000000Va.xlg", viewer_choice::none},
        {"C:\\Logs\\notes.txt", "C:\\Logs\\notes.txt", viewer_choice::none},
        {"", "", viewer_choice::none},
        // the cut can fall inside a folder name
        {"C:\\Logs.d\\20240301Va", "C:\\Logs.d\\2", viewer_choice::no_match},
        {"C:20240301Ru_u1.rlg", "C:20240301Ru_u1.rlg", viewer_choice::rudlex},
    };
    for (const dispatch_case& c : cases) {
        // The input is read as Latin-1, as in the table.
        const QString cleaned = clean_start_file(QString::fromLatin1(c.command_line));
        EXPECT_EQ(cleaned, QString::fromLatin1(c.start_file)) << c.command_line;
        // The viewer is chosen from the cleaned path, not from the raw command line.
        EXPECT_EQ(choose_viewer(cleaned), c.choice) << c.command_line;
    }
}

TEST(Dispatch, NoMatchNoticeLines)
{
    const QStringList lines = no_match_notice(QStringLiteral("C:\\Logs\\20240301Va_u1.XLG"));
    // Six lines are expected; only the first four are compared here.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Path: C:\\Logs\\20240301Va_u1.XLG"));
    EXPECT_EQ(lines[1], QStringLiteral("File: 20240301Va_u1.XLG"));
    // An empty line separates the path and file lines from the message.
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QStringLiteral("Filename has not a valid Varnox, Zentor or Rudlex logfile format !"));
}
