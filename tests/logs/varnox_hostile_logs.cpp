/*
 * Writes malformed or oversized tag logs for robustness tests, each through a writer that buffers
 * about a megabyte at a time, so even 100 MB files are produced in small pieces. Most files share
 * a short header and a structure block that defines REC2 as a time and a speed, then add one kind
 * of abuse: a huge record, random bytes, an endless line, unclosed nesting, NUL bytes, undefined
 * names, thousands of definitions or a flood of comments. hostile_logs pairs each with its
 * generator.
 */
#include "tests/logs/varnox_hostile_logs.h"

#include <QFile>
#include <cstdio>
#include <string>

namespace varnox_test {

namespace {

// A file written in pieces, so a 100 MB log never sits in memory whole.
class log_writer {
public:
    explicit log_writer(const QString& path) : file_(path)
    {
        // A failed open leaves ok_ false, which turns every later write into a no-op and makes
        // done() report failure.
        ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    ~log_writer() { flush(); }
    log_writer& operator<<(std::string_view text)
    {
        buffer_.append(text);
        if (buffer_.size() >= (1u << 20))
            flush();
        return *this;
    }
    // Callers must use this to learn whether the file is complete; the destructor flushes but
    // cannot report failure.
    bool done()
    {
        flush();
        file_.close();
        return ok_;
    }

private:
    void flush()
    {
        if (ok_ && !buffer_.empty())
            ok_ = file_.write(buffer_.data(), qint64(buffer_.size())) == qint64(buffer_.size());
        buffer_.clear();
    }
    QFile file_;
    std::string buffer_;
    bool ok_ = false;
};

// The structure block is left open so each writer can add definitions before closing it.
const char* const structure_lines =
    "<HEADER>\r\n<NUMZYL>6</NUMZYL>\r\n</HEADER>\r\n"
    "<STRUCTURE>\r\n<T0>\r\n<NAME>TIME</NAME>\r\n</T0>\r\n<T1>\r\n<NAME>Speed</NAME>\r\n<UNIT>rpm</UNIT>\r\n"
    "<SCALE>1</SCALE>\r\n<COLOR>255</COLOR>\r\n</T1>\r\n<REC2>\r\n<LINEAR>T0 T1</LINEAR>\r\n</REC2>\r\n";

std::string time_of(int second)
{
    char text[16];
    // Wraps at 24 hours; for example, 36001 gives "10:00:01".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600 % 24, second / 60 % 60, second % 60);
    return text;
}

void plain_records(log_writer& out, int first_second, int count)
{
    for (int s = first_second; s < first_second + count; ++s)
        out << "<REC2>" << time_of(s) << " " << std::to_string(700 + s % 100) << "</REC2>\r\n";
}

}  // namespace

bool write_wide_record(const QString& path, std::int64_t fields)
{
    log_writer out(path);
    out << structure_lines << "<REC1>\r\n<LINEAR>T0";
    // Each field adds " T1" to the definition and " 7" to the data, five bytes per field, so 3
    // million fields make about 15 MB.
    for (std::int64_t i = 0; i < fields; ++i)
        out << " T1";
    out << "</LINEAR>\r\n</REC1>\r\n</STRUCTURE>\r\n<DATA>\r\n<REC1>10:00:00";
    for (std::int64_t i = 0; i < fields; ++i)
        out << " 7";
    out << "</REC1>\r\n";
    plain_records(out, 36001, 10);
    out << "</DATA>\r\n";
    return out.done();
}

bool write_random_bytes(const QString& path, std::int64_t bytes)
{
    log_writer out(path);
    // A fixed xorshift64 state makes the file identical on every run; each byte is the top eight
    // bits of the state.
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    std::string chunk(4096, '\0');
    for (std::int64_t written = 0; written < bytes; written += std::int64_t(chunk.size())) {
        for (char& c : chunk) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            c = char(x >> 56);
        }
        // The last piece is cut to what remains: for 5000 bytes, 4096 and then 904.
        out << std::string_view(chunk).substr(0, std::size_t(std::min<std::int64_t>(bytes - written, 4096)));
    }
    return out.done();
}

bool write_single_line(const QString& path, std::int64_t bytes)
{
    log_writer out(path);
    out << "<DATA><REC2>10:00:00";
    const std::string piece = [] {
        std::string p;
        for (int i = 0; i < 4096; ++i)
            p += " 1";
        return p;
    }();
    // Starts at 20 for the prefix, then appends 8192-byte pieces, so the file may exceed the
    // target by up to 8191 bytes and never contains a line break.
    for (std::int64_t written = 20; written < bytes; written += std::int64_t(piece.size()))
        out << piece;
    return out.done();
}

bool write_deep_nesting(const QString& path, int levels)
{
    log_writer out(path);
    out << structure_lines << "</STRUCTURE>\r\n<DATA>\r\n";
    plain_records(out, 36000, 5);
    // Neither these tags nor the data block are ever closed.
    for (int i = 0; i < levels; ++i)
        out << "<A>\r\n";
    plain_records(out, 36100, 5);
    return out.done();
}

bool write_nul_bytes(const QString& path)
{
    log_writer out(path);
    out << structure_lines << "</STRUCTURE>\r\n<DATA>\r\n";
    const std::string nuls(20, '\0');
    for (int i = 0; i < 50; ++i) {
        plain_records(out, 36000 + i, 1);
        // Lines of 20 NULs follow the records at i = 0, 10, 20, 30 and 40.
        if (i % 10 == 0)
            out << nuls << "\r\n";
    }
    // The explicit length of 26 keeps the NUL inside the time stamp; a plain C string would end at
    // it.
    out << std::string_view("<REC2>10:\0:59 700</REC2>\r\n", 26) << "</DATA>\r\n";
    return out.done();
}

bool write_undefined_names(const QString& path, int records)
{
    log_writer out(path);
    out << structure_lines << "</STRUCTURE>\r\n<DATA>\r\n";
    for (int i = 0; i < records; ++i) {
        // Names from REC1000000 upward are never defined in the structure block.
        const std::string name = "REC" + std::to_string(1000000 + i);
        out << "<" << name << ">" << time_of(36000 + i % 3600) << " 1</" << name << ">\r\n";
    }
    out << "</DATA>\r\n";
    return out.done();
}

bool write_many_definitions(const QString& path, int definitions)
{
    log_writer out(path);
    out << structure_lines;
    for (int i = 0; i < definitions; ++i) {
        const std::string n = std::to_string(100 + i);
        out << "<T" << n << "><NAME>Value " << n << "</NAME></T" << n << ">\r\n";
        out << "<REC" << n << ">\r\n<LINEAR>T0 T" << n << "</LINEAR>\r\n</REC" << n << ">\r\n";
    }
    out << "</STRUCTURE>\r\n<DATA>\r\n<REC100>10:00:00 5</REC100>\r\n</DATA>\r\n";
    return out.done();
}

bool write_many_comments(const QString& path, int comments)
{
    log_writer out(path);
    out << structure_lines << "</STRUCTURE>\r\n<DATA>\r\n";
    for (int i = 0; i < comments; ++i)
        out << "<!-- unit restarted " << std::to_string(i) << " -->\r\n";
    plain_records(out, 36000, 3);
    out << "</DATA>\r\n";
    return out.done();
}

std::vector<hostile_log> hostile_logs(bool large)
{
    std::vector<hostile_log> logs = {
        {"wide record, 3 million fields", 12'000'000, [](const QString& p) { return write_wide_record(p, 3'000'000); },
         10},
        {"random bytes", 20'000'000, [](const QString& p) { return write_random_bytes(p, 20'000'000); }, 0},
        {"single line of 20 MB", 20'000'000, [](const QString& p) { return write_single_line(p, 20'000'000); }, 0},
        {"deep nesting, 200000 levels", 1'000'000, [](const QString& p) { return write_deep_nesting(p, 200'000); }, 5},
        {"NUL bytes", 3'000, [](const QString& p) { return write_nul_bytes(p); }, 50},
        {"undefined record names", 20'000'000, [](const QString& p) { return write_undefined_names(p, 500'000); }, 0},
        {"many definitions", 1'000'000, [](const QString& p) { return write_many_definitions(p, 10'000); }, 1},
        {"many comments", 30'000'000, [](const QString& p) { return write_many_comments(p, 1'000'000); }, 3},
    };
    if (large) {
        logs.push_back({"single line of 100 MB", 100'000'000,
                        [](const QString& p) { return write_single_line(p, 100'000'000); }, 0});
        logs.push_back(
            {"wide record, 70 MB", 70'000'000, [](const QString& p) { return write_wide_record(p, 17'500'000); }, 10});
    }
    return logs;
}

}  // namespace varnox_test
