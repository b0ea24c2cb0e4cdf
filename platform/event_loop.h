#pragma once
// Ending the program at once. (Long work runs in steps that the windows drive
// from the event loop; nothing here turns the loop from inside a handler.)
#include <functional>

namespace lumetrix {

// Ends the program at once: no close handler of any window runs.
// Tests replace it; callers must return right after calling it.
void end_program();
void set_end_program_hook(std::function<void()> hook);
// True once end_program was called (stays true); loads stop on it.
bool program_ending();

}  // namespace lumetrix
