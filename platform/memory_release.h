#pragma once
// Gives the heap's free pages back to the system, so closing a window that
// held a big log shrinks the process and not only its heap.

namespace lumetrix {

void release_free_memory();

}  // namespace lumetrix
