#pragma once
// Byte-level text helpers for Varnox logs. Logs are written in the Windows
// ANSI code page; the reader works on bytes and decodes only what it shows.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace lumetrix {

// Windows-1252 bytes to text (the five unassigned bytes map to C1 controls).
QString from_ansi(std::string_view bytes);

// Blanks only: tabs and other white space stay.
std::string_view trim_blanks(std::string_view text);

// Splits at every single blank, keeping empty words ("a  b" gives 3 words);
// an empty text gives no words at all.
void split_blanks(std::string_view text, std::vector<std::string_view>& words);

// ASCII letters compared without regard to case; prefix_upper must be upper case.
bool starts_with_upper(std::string_view text, std::string_view prefix_upper);

// Upper case of an element or tag name, as the collections compare them.
QString upper_name(std::string_view bytes);

}  // namespace lumetrix
