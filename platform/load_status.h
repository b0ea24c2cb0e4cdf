#pragma once
// Where a log load that the window runs step by step stands after a step.
// Both readers share it.

namespace lumetrix {

enum class load_status {
    reading,    // more to read: call step() again
    done,       // read to the end of the file
    cancelled,  // stopped by cancel(); the rows read so far stay
    failed,     // the reading failed; what was read stays
};

}  // namespace lumetrix
