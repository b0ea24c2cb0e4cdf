#pragma once
// Byte-level text helpers of the Varnox tagged log: its words, blanks and
// element names.
#include <QString>
#include <string_view>
#include <vector>

namespace lumetrix {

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
