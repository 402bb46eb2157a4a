// Counts heap allocations made by the paddock scene's steady frames. This file replaces the program's
// operator new, so it is a test program of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/support/SceneFixture.h"

// The replacements below pair malloc with free; GCC, seeing both inlined, takes the delete for a
// mismatch with operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Every form that a matching delete frees, so that the sanitizers see malloc paired with free (the
// standard library's temporary buffers use the nothrow form).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace {

class ReadyAllocation : public SceneFixture {};

// The paddock with its walking horse, the betting countdown and the odds board open over it: the
// client's frames (the server left alone, so no message arrives) allocate nothing.
TEST_F(ReadyAllocation, SteadyPaddockFramesWithTheOddsBoardOpenAllocateNothing) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(EnterStadium(1));
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/SlideButton/OddsButton"));
  RunFor(2.0);  // the slide ends, first-use growth happens here

  gAllocations = 0;
  gCounting = true;
  for (int frame = 0; frame < 180; ++frame) Engine().Step(1.0 / 60.0);
  gCounting = false;
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_TRUE(IsActive("Canvas/BettingStatusPage"));
}

}  // namespace
