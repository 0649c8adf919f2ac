#include "win16/kernel/slice.h"

#include "win16/kernel/task.h"

#include <atomic>

namespace win16 {

namespace {

// Only the task that runs reads or ends its slice, but the threads of the tasks take turns:
// atomic, so that each sees the last count.
std::atomic<unsigned long> g_slice{1};

}  // namespace

unsigned long CurrentSlice() { return g_slice.load(std::memory_order_relaxed); }

void EndSlice() { g_slice.fetch_add(1, std::memory_order_relaxed); }

}  // namespace win16
