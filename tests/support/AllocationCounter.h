// Counts heap allocations while a scope is open, for the tests that hold steady frames to zero allocations.
// The counting replacement of the global allocation functions lives in AllocationCounter.cpp.
#pragma once

#include <cstddef>

namespace gemshaft::testing {

size_t AllocationCount();  // allocations since the process started

class CountAllocations {
 public:
  CountAllocations() : start_(AllocationCount()) {}
  size_t count() const { return AllocationCount() - start_; }

 private:
  size_t start_;
};

}  // namespace gemshaft::testing
