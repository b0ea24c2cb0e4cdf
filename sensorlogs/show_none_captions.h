#pragma once
// The show none / show all button of the Rudlex and Zentor viewers and the
// Rudlex live window: its caption is its state.
namespace lumetrix {

inline const char* const show_none_caption = "Show none in chart";
inline const char* const show_all_caption = "Show all in chart";

}  // namespace lumetrix
