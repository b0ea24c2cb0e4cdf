#include "platform/line_reader.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace lumetrix {

namespace {
constexpr std::size_t read_chunk = 1 << 20;

// Index of the first c in [from, to) of base, or to.
std::size_t find_byte(const char* base, std::size_t from, std::size_t to, char c)
{
    if (from >= to)
        return to;
    const void* hit = std::memchr(base + from, c, to - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : to;
}
}  // namespace

// The read buffer is left uninitialised: zero-filling a megabyte on every
// reader (the second pass opens one per search) costs more than the reading.
struct byte_buffer {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    char* data() const { return bytes.get(); }
    std::size_t size() const { return capacity; }
    char& operator[](std::size_t i) const { return bytes[i]; }
    void grow(std::size_t wanted, std::size_t keep)
    {
        std::unique_ptr<char[]> bigger(new char[wanted]);
        if (keep > 0)
            std::memcpy(bigger.get(), bytes.get(), keep);
        bytes = std::move(bigger);
        capacity = wanted;
    }
};

struct line_reader::impl {
    QFile file;
    byte_buffer buf;
    std::size_t begin = 0;  // first unread byte in buf
    std::size_t end = 0;    // one past the last valid byte
    std::size_t lf = 0;     // next LF at or after begin, or end when none is buffered
    bool lf_valid = false;
    bool eof = false;
    std::string cut;  // holds a cut line while its rest is skipped
};

line_reader::line_reader(std::int64_t max_line_length)
    : d_(std::make_unique<impl>()), max_line_(std::max<std::int64_t>(1, max_line_length))
{}

line_reader::~line_reader() = default;

bool line_reader::open(const QString& path)
{
    close();
    error_.clear();
    d_->file.setFileName(path);
    if (!d_->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error_ = d_->file.errorString();
        return false;
    }
    reset_buffer();
    position_ = 0;
    return true;
}

void line_reader::close()
{
    if (d_->file.isOpen())
        d_->file.close();
    reset_buffer();
    position_ = 0;
    last_cut_ = false;
}

bool line_reader::is_open() const
{
    return d_->file.isOpen();
}

std::int64_t line_reader::size() const
{
    return d_->file.isOpen() ? d_->file.size() : 0;
}

void line_reader::reset_buffer()
{
    d_->begin = d_->end = 0;
    d_->lf_valid = false;
    d_->eof = false;
    std::string().swap(d_->cut);
}

// Appends more of the file to the buffer; false at the end or on error.
bool line_reader::fill()
{
    impl& d = *d_;
    if (d.eof || !d.file.isOpen())
        return false;
    if (d.begin > 0) {
        if (d.end > d.begin)
            std::memmove(d.buf.data(), d.buf.data() + d.begin, d.end - d.begin);
        // A cached LF behind the unread bytes belongs to a line already returned.
        if (d.lf_valid && d.lf >= d.begin)
            d.lf -= d.begin;
        else
            d.lf_valid = false;
        d.end -= d.begin;
        d.begin = 0;
    }
    if (d.buf.size() - d.end < read_chunk)
        d.buf.grow(d.end + read_chunk, d.end);
    const qint64 got = d.file.read(d.buf.data() + d.end, static_cast<qint64>(read_chunk));
    if (got < 0) {
        error_ = d.file.errorString();
        d.eof = true;
        return false;
    }
    if (got == 0) {
        d.eof = true;
        return false;
    }
    // An LF not found before may now be in the new bytes.
    if (d.lf_valid && d.lf == d.end)
        d.lf_valid = false;
    d.end += static_cast<std::size_t>(got);
    return true;
}

bool line_reader::read_line(std::string_view& line)
{
    impl& d = *d_;
    last_cut_ = false;
    if (!d.file.isOpen())
        return false;
    std::size_t scanned = 0;  // bytes of the current line known to hold no line end
    for (;;) {
        const std::size_t start = d.begin;
        if (!d.lf_valid || d.lf < start) {
            d.lf = find_byte(d.buf.data(), start + scanned, d.end, '\n');
            d.lf_valid = true;
        }
        const std::size_t stop = find_byte(d.buf.data(), start + scanned, d.lf, '\r');
        const bool found = stop < d.end;

        if (found && d.buf[stop] == '\r' && stop + 1 == d.end && !d.eof) {
            // The CR may be the first half of CR LF: look at the next byte first.
            // fill() may move the buffer, so look again either way.
            scanned = stop - start;
            fill();
            continue;
        }
        const std::size_t length = stop - start;
        if (static_cast<std::int64_t>(length) > max_line_) {
            // Keep the first part, skip the rest of the line.
            d.cut.assign(d.buf.data() + start, static_cast<std::size_t>(max_line_));
            std::size_t skip_from = start + static_cast<std::size_t>(max_line_);
            position_ += static_cast<std::int64_t>(skip_from - start);
            d.begin = skip_from;
            for (;;) {
                std::size_t i = d.begin;
                while (i < d.end && d.buf[i] != '\n' && d.buf[i] != '\r')
                    ++i;
                position_ += static_cast<std::int64_t>(i - d.begin);
                d.begin = i;
                if (i < d.end) {
                    std::size_t ending = 1;
                    if (d.buf[i] == '\r') {
                        if (i + 1 == d.end && !d.eof) {
                            fill();
                            i = d.begin;
                        }
                        if (i + 1 < d.end && d.buf[i + 1] == '\n')
                            ending = 2;
                    }
                    d.begin = i + ending;
                    position_ += static_cast<std::int64_t>(ending);
                    break;
                }
                d.begin = d.end = 0;
                d.lf_valid = false;
                if (!fill())
                    break;
            }
            d.lf_valid = false;
            last_cut_ = true;
            line = d.cut;
            return true;
        }
        if (!found) {
            scanned = length;
            if (fill())
                continue;
            if (length == 0)
                return false;
            // The last line of a file without a final line end (fill() may have moved it).
            line = std::string_view(d.buf.data() + d.begin, length);
            d.begin = d.end;
            position_ += static_cast<std::int64_t>(length);
            return true;
        }
        std::size_t ending = 1;
        if (d.buf[stop] == '\r' && stop + 1 < d.end && d.buf[stop + 1] == '\n')
            ending = 2;
        line = std::string_view(d.buf.data() + start, length);
        d.begin = stop + ending;
        position_ += static_cast<std::int64_t>(length + ending);
        return true;
    }
}

bool line_reader::seek(std::int64_t position)
{
    if (!d_->file.isOpen())
        return false;
    position = std::clamp<std::int64_t>(position, 0, size());
    reset_buffer();
    if (!d_->file.seek(position)) {
        error_ = d_->file.errorString();
        return false;
    }
    position_ = position;
    return true;
}

bool line_reader::at_end()
{
    if (!d_->file.isOpen())
        return true;
    if (d_->begin < d_->end)
        return false;
    return !fill();
}

}  // namespace lumetrix
