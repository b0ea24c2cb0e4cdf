#pragma once
// Test fixtures that touch the program-wide state start from the state the
// program has at start-up and leave it so: derive from fresh_state.
#include <gtest/gtest.h>

namespace lumetrix {

// Every folder's shared variables back to their start values.
void reset_program_state();

// Every process-wide test seam back to the real thing: date order, screen
// size, available area and window frame, end-program hook,
// registry, modal hook, print file.
void reset_test_seams();

// A fixture may pin seams in its SetUp before or after calling this one's:
// they are restored when the test ends.
class fresh_state : public ::testing::Test {
protected:
    void SetUp() override { reset_program_state(); }
    void TearDown() override
    {
        reset_program_state();
        reset_test_seams();
    }
};

}  // namespace lumetrix
