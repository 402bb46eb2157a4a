// Counts the heap allocations of steady race frames. This file replaces the program's operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "race/RaceManager.h"
#include "race/RaceStates.h"
#include "tests/support/SceneFixture.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
// Out of line, so a debugger can stop on a counted allocation.
[[gnu::noinline]] void CountAllocation() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) CountAllocation();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

class RaceAllocationTest : public SceneFixture {};

// Twelve horses running with the cameras, the page, the markers and the minimap: frames of the engine
// alone (the devserver is not pumped while counting) allocate nothing, new replay frames included.
TEST_F(RaceAllocationTest, SteadyRaceFramesAllocateNothing) {
  settings_.entrantCount = 12;
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(StartRace(1));
  RaceManager* manager = FindComponent<RaceManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(
      RunUntil([&] { return manager->RaceStateIndex() == static_cast<int32_t>(RaceStateEnum::StartRace); },
               std::chrono::seconds(60)));
  RunFor(3.0);  // the count-down gone, the page's slots taken, the first camera running
  ASSERT_GE(manager->CameraManager().StateIndex(), 1);
  gAllocations = 0;
  gCounting = true;
  for (int frame = 0; frame < 180; ++frame) Engine().Step(1.0 / 60.0);
  gCounting = false;
  EXPECT_EQ(manager->RaceStateIndex(), static_cast<int32_t>(RaceStateEnum::StartRace));
  EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
