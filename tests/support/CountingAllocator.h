#pragma once

#include <cstddef>

// Counts the heap allocations of the calling program while an AllocationCounter lives, and tracks the
// peak of the bytes it allocated and has not yet freed. Linking this file replaces the program's
// operator new and delete, so a test program links it once (the gallop_test_allocation library).
//
// Only one counter counts at a time; allocations on every thread count.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Allocations() const;
  // The most bytes held at once by allocations made since the counter started (usable sizes).
  std::size_t PeakBytes() const;
  void Stop();
};
