// Counts heap allocations, for the tests that hold steady frames to zero allocations and the simulator's --stats.
// Linking this target replaces the global allocation functions with counting ones: never link it into the game.
#pragma once

#include <cstddef>

namespace gemshaft::alloc {

size_t AllocationCount();  // allocations the calling thread has made since it started

// The calling thread's allocations from construction on.
class CountAllocations {
 public:
  CountAllocations() : start_(AllocationCount()) {}
  size_t count() const { return AllocationCount() - start_; }

 private:
  size_t start_;
};

}  // namespace gemshaft::alloc
