#include "platform/event_loop.h"

#include <cstdio>
#include <cstdlib>

namespace lumetrix {

namespace {
std::function<void()> end_hook;
bool ending = false;
}  // namespace

void end_program()
{
    ending = true;
    if (end_hook) {
        end_hook();
        return;
    }
    // Nothing is left unsaved (settings are written when changed, logs are
    // only read), so the process may simply stop here, like the old End.
    std::fflush(nullptr);
    std::_Exit(0);
}

void set_end_program_hook(std::function<void()> hook)
{
    end_hook = std::move(hook);
    if (!end_hook)
        ending = false;
}

bool program_ending()
{
    return ending;
}

}  // namespace lumetrix
