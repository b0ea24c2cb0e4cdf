#pragma once
// Reads a text file line by line, on bytes, with the byte position of the next
// line, positioning, end-of-file test and the file length. Lines end at CR LF,
// a lone CR or a lone LF; NUL bytes are ordinary bytes. A line longer than the
// limit is cut there (the rest up to its end is skipped) and reported as cut.
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>

namespace lumetrix {

class line_reader {
public:
    explicit line_reader(std::int64_t max_line_length = 64 * 1024 * 1024);
    ~line_reader();
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;

    // false with error() set when the file cannot be opened for reading.
    bool open(const QString& path);
    void close();
    bool is_open() const;

    // Reads the next line without its end. The view stays valid until the next
    // call. false at the end of the file or on a read error (see error()).
    bool read_line(std::string_view& line);
    // True when the last line read was cut at the limit.
    bool last_line_cut() const { return last_cut_; }

    // Byte position of the next line to be read.
    std::int64_t position() const { return position_; }
    // Positions to a byte offset (clamped to the file); false on failure.
    bool seek(std::int64_t position);
    bool at_end();
    // Current length of the file (a log may still be growing).
    std::int64_t size() const;

    // Text of the last open or read failure; empty when there was none.
    const QString& error() const { return error_; }

private:
    bool fill();
    void reset_buffer();

    struct impl;
    std::unique_ptr<impl> d_;
    std::int64_t max_line_;
    std::int64_t position_ = 0;
    bool last_cut_ = false;
    QString error_;
};

}  // namespace lumetrix
