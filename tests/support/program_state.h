#pragma once
// Test fixtures that touch the program-wide state start from the state the
// program has at start-up and leave it so: derive from fresh_state.
#include <gtest/gtest.h>

namespace lumetrix {

// Every folder's shared variables back to their start values.
void reset_program_state();

class fresh_state : public ::testing::Test {
protected:
    void SetUp() override { reset_program_state(); }
    void TearDown() override { reset_program_state(); }
};

}  // namespace lumetrix
