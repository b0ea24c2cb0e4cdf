#pragma once
// Text in the Windows ANSI code page (Windows-1252), as the loggers write their
// logs. The readers work on bytes and decode only what they show.
#include <QString>
#include <string_view>

namespace lumetrix {

// The character of one byte: 0x80-0x9F are the code page's own, the five
// unassigned ones there keep their C1 code point; every other byte is itself.
char16_t ansi_char(unsigned char byte);

// The bytes as text, one character per byte.
QString from_ansi(std::string_view bytes);
// Appends the bytes' characters to text (the event text of a log grows line by line).
void append_ansi(QString& text, std::string_view bytes);

}  // namespace lumetrix
