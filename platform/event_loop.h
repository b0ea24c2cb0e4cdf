#pragma once
// The event-loop turn that long loops give, and ending the program at once.
#include <functional>

namespace lumetrix {

// One turn of the event loop (QCoreApplication::processEvents). A test hook,
// when set, runs inside every turn (to press Cancel mid-load, say).
void do_events();
void set_do_events_hook(std::function<void()> hook);

// Ends the program at once: no close handler of any window runs.
// Tests replace it; callers must return right after calling it.
void end_program();
void set_end_program_hook(std::function<void()> hook);
// True once end_program was called (stays true); loops stop on it.
bool program_ending();

}  // namespace lumetrix
