#include "varnox/forms/polar_windows.h"

// Placeholder until the picture windows exist: the viewer can already call it.
namespace lumetrix {

void polar_windows_begin(const log_header&) {}

polar_outcome polar_windows_show_record(const log_header&, const log_record&, const polar_settings&, int)
{
    return {};
}

void polar_windows_end() {}

void polar_windows_unload() {}

}  // namespace lumetrix
