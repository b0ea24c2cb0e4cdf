#pragma once
// Varnox log files as an attacker or a broken unit might write them, written
// straight to disk (some are 100 MB), each with the number of chart rows a
// correct reader draws from it. Shared by the tests and the memory benchmark.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace varnox_test {

struct hostile_log {
    const char* name;
    std::int64_t bytes;  // about this large
    std::function<bool(const QString& path)> write;
    int rows;  // chart rows of a whole load
};

// A header, TIME and Speed tags, a definition of `fields` Speed fields and a
// record of as many values, then a plain definition and ten plain records.
bool write_wide_record(const QString& path, std::int64_t fields);
// Bytes of a fixed pseudo-random sequence.
bool write_random_bytes(const QString& path, std::int64_t bytes);
// One line without a line end: a data element and a record of "1 " values.
bool write_single_line(const QString& path, std::int64_t bytes);
// Five records, then `levels` nested elements one per line, then five records
// too deep to be read.
bool write_deep_nesting(const QString& path, int levels);
// Fifty records with short lines of NUL bytes between them, and one record
// whose time holds a NUL.
bool write_nul_bytes(const QString& path);
// `records` data records, each of a record name never defined.
bool write_undefined_names(const QString& path, int records);
// `definitions` tags and LINEAR definitions, each of a new name, then a
// record of the first definition.
bool write_many_definitions(const QString& path, int definitions);
// `comments` comments, then three records.
bool write_many_comments(const QString& path, int comments);

// The set above at sizes a test can afford; `large` adds the 100 MB line and
// the 70 MB wide record.
std::vector<hostile_log> hostile_logs(bool large);

}  // namespace varnox_test
