/*
 * Tests line_reader against small files written into a temporary folder. Each file is split at CR
 * LF, CR and LF, and the byte position after each line is checked. Lines over a maximum length are
 * cut and the rest of the line is skipped; seek, size and a failed open are covered too. The
 * fixture's read_all writes the bytes and opens a reader with the given maximum. It then records
 * position() and last_line_cut() right after each successful read_line, and once read_line returns
 * false it expects at_end(). Several cases put a line end exactly on the reader's 1 MiB read
 * boundary, where a line end split across two reads must still count as one.
 */
#include "platform/line_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumetrix;

namespace {

// One line as read_all records it, with the text copied out of the string_view so the record
// outlives the reader that produced it.
struct read_line_result {
    std::string text;
    std::int64_t next;  // position after the line
    // The value of last_line_cut() for this line: true when the line was longer than the reader's
    // maximum and its tail was skipped.
    bool cut;
};

class LineReader : public ::testing::Test {
protected:
    QString write(const std::string& bytes)
    {
        // The counter gives every call its own name (f1.txt, f2.txt, ...), so one test can write
        // several files into the same folder.
        QString path = dir.filePath(QStringLiteral("f%1.txt").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    // The 64 MiB default is far above any line used here, so only the cut tests pass a smaller
    // maximum.
    std::vector<read_line_result> read_all(const std::string& bytes, std::int64_t max_line = 64 * 1024 * 1024)
    {
        line_reader reader(max_line);
        EXPECT_TRUE(reader.open(write(bytes)));
        std::vector<read_line_result> out;
        std::string_view line;
        // Position and cut flag are read before the next read_line, so each belongs to the line
        // just returned.
        while (reader.read_line(line))
            out.push_back({std::string(line), reader.position(), reader.last_line_cut()});
        EXPECT_TRUE(reader.at_end());
        return out;
    }

    // QTemporaryDir deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir dir;
    int files = 0;
};

}  // namespace

TEST_F(LineReader, SplitsAtCrLfCrAndLfWithBytePositions)
{
    // a + CR LF ends at 3; bb + CR at 6; ccc + LF at 10; a bare CR LF is an empty line ending at
    // 12; last has no line end and stops at the file size, 16.
    const auto lines = read_all(std::string("a\r\nbb\rccc\n\r\nlast"));
    ASSERT_EQ(lines.size(), 5u);
    const std::pair<const char*, std::int64_t> expected[] = {{"a", 3}, {"bb", 6}, {"ccc", 10}, {"", 12}, {"last", 16}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].text, expected[i].first) << i;
        EXPECT_EQ(lines[i].next, expected[i].second) << i;
        EXPECT_FALSE(lines[i].cut);
    }
}

TEST_F(LineReader, EmptyFileAndFinalLineEnd)
{
    // An empty file yields no line at all, not one empty line.
    EXPECT_TRUE(read_all("").empty());
    const auto lines = read_all("x\r\n");
    ASSERT_EQ(lines.size(), 1u);  // no empty line after the last line end
    EXPECT_EQ(lines[0].text, "x");
}

TEST_F(LineReader, NulBytesAreOrdinary)
{
    // The length 6 keeps std::string from stopping at the NUL; the reader must keep that NUL
    // inside the first line.
    const auto lines = read_all(std::string("a\0b\r\nc", 6));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, std::string("a\0b", 3));
}

TEST_F(LineReader, CrLfAcrossTheReadBufferBoundaryIsOneLineEnd)
{
    // The reader fills in 1 MiB chunks; put the CR as the last byte of the first one.
    const std::size_t chunk = 1 << 20;
    // chunk - 1 x's put the CR on the last byte of the first chunk and its LF on the first byte of
    // the second; counting them as two line ends would add an empty line.
    std::string bytes(chunk - 1, 'x');
    bytes += "\r\nnext\r\n";
    const auto lines = read_all(bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.size(), chunk - 1);
    EXPECT_EQ(lines[1].text, "next");
    // The last position equals the whole byte count, so no byte was lost or counted twice across
    // the chunk edge.
    EXPECT_EQ(lines[1].next, static_cast<std::int64_t>(bytes.size()));
}

TEST_F(LineReader, ManyShortLinesOverSeveralChunksKeepExactPositions)
{
    std::string bytes;
    std::vector<std::int64_t> starts;
    // 200,000 lines of roughly a dozen bytes make well over 2 MiB, so the reader crosses several
    // chunks while the line end rotates through CR LF, LF and CR with i % 3.
    for (int i = 0; i < 200000; ++i) {
        starts.push_back(static_cast<std::int64_t>(bytes.size()));
        bytes += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    line_reader reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    std::string_view line;
    for (int i = 0; i < 200000; ++i) {
        // Before each read the position must equal that line's recorded start, which catches any
        // byte lost or added at a mixed line end.
        ASSERT_EQ(reader.position(), starts[i]);
        ASSERT_TRUE(reader.read_line(line));
        ASSERT_EQ(line, "line " + std::to_string(i));
    }
    // After the last line read_line returns false.
    EXPECT_FALSE(reader.read_line(line));
}

TEST_F(LineReader, AtEndBetweenLinesKeepsThemInStep)
{
    // A line that ends exactly at the end of a read chunk, then at_end() before the next read.
    const std::size_t chunk = 1 << 20;
    // The first line is exactly one chunk long: chunk - 1 x's and the LF on the chunk's last byte,
    // so the next line starts right at the second chunk.
    std::string bytes(chunk - 1, 'x');
    bytes += "\n";
    std::vector<std::string> expected;
    for (int i = 0; i < 50000; ++i) {
        expected.push_back("row " + std::to_string(i));
        bytes += expected.back() + "\n";
    }
    line_reader reader;
    ASSERT_TRUE(reader.open(write(bytes)));
    std::string_view line;
    ASSERT_FALSE(reader.at_end());
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line.size(), chunk - 1);
    for (const std::string& e : expected) {
        // at_end() is asked between every pair of reads; it must not consume or skip bytes that
        // the following read_line still returns.
        ASSERT_FALSE(reader.at_end());
        ASSERT_TRUE(reader.read_line(line));
        ASSERT_EQ(line, e);
    }
    EXPECT_TRUE(reader.at_end());
}

TEST_F(LineReader, LongLinesAreCutAndTheRestSkipped)
{
    // With a maximum of 4, ten a's + CR LF give aaaa, cut, next at 12; ok + LF ends at 15; seven
    // b's + CR give bbbb, cut, ending at 15 + 8 = 23.
    const auto lines = read_all(std::string(10, 'a') + "\r\nok\n" + std::string(7, 'b') + "\r", 4);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "aaaa");
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[0].next, 12);
    EXPECT_EQ(lines[1].text, "ok");
    EXPECT_FALSE(lines[1].cut);
    EXPECT_EQ(lines[2].text, "bbbb");
    EXPECT_TRUE(lines[2].cut);
    EXPECT_EQ(lines[2].next, 23);
}

TEST_F(LineReader, ALongLineLargerThanTheBufferIsCutToo)
{
    // 3 MiB of z's is one line spanning three read chunks; with a 64 KiB maximum only its first
    // 65536 bytes are kept, and the rest up to the LF is skipped.
    std::string bytes(3 << 20, 'z');
    bytes += "\nend";
    const auto lines = read_all(bytes, 64 * 1024);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.size(), 64u * 1024);
    EXPECT_TRUE(lines[0].cut);
    EXPECT_EQ(lines[1].text, "end");
}

TEST_F(LineReader, SeekReadsFromAByteOffset)
{
    line_reader reader;
    ASSERT_TRUE(reader.open(write("one\r\ntwo\r\nthree\r\n")));
    // 17 = 5 + 5 + 7 bytes for one, two and three, each with CR LF.
    EXPECT_EQ(reader.size(), 17);
    // Offset 5 is the first byte of two, right after one's CR LF; reading it moves the position to
    // 10.
    ASSERT_TRUE(reader.seek(5));
    std::string_view line;
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "two");
    EXPECT_EQ(reader.position(), 10);
    ASSERT_TRUE(reader.seek(1000));  // clamped to the end
    EXPECT_TRUE(reader.at_end());
    EXPECT_FALSE(reader.read_line(line));
}

TEST_F(LineReader, MissingFileFailsWithAReason)
{
    line_reader reader;
    // nope.xlg is never written, so open fails; error() then carries a reason, and the reader acts
    // as if it were at the end.
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("nope.xlg"))));
    EXPECT_FALSE(reader.error().isEmpty());
    std::string_view line;
    EXPECT_FALSE(reader.read_line(line));
    EXPECT_TRUE(reader.at_end());
}
