// Steady lobby frames allocate nothing. This file replaces the program's operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "tests/lobby/LobbyFixture.h"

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
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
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
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace lobby_test {
namespace {

class LobbyAllocationTest : public LobbyTest {
 protected:
  // Allocations of `frames` client frames, the devserver left alone; the clock moves a frame's time
  // each frame, so the countdowns tick.
  long CountFrames(int frames) {
    const platform::TimeSpan step = platform::TimeSpan::FromSeconds(1.0 / 60.0);
    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < frames; ++i) {
      AdvanceClock(step);
      Engine().Step(1.0 / 60.0);
    }
    gCounting = false;
    return gAllocations.load();
  }
  // A keep-alive of the connection may land in one window, so the best of three counts.
  long BestOfThree(int frames) {
    long best = CountFrames(frames);
    for (int attempt = 0; attempt < 2 && best > 0; ++attempt) best = std::min(best, CountFrames(frames));
    return best;
  }
};

TEST_F(LobbyAllocationTest, SteadyFramesWithTheMailPageAndTheCountdownsAllocateNothing) {
  settings_.stages.bettingSeconds = 600.0;
  ASSERT_NO_FATAL_FAILURE(Open());
  Server().MoveStadium(1, State::BETTING);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(Server().AddMail(UserNo(), "Mail", "Contents", Reward{10, 1, 1}));
  Tap(kTabs + "MailTab");
  ASSERT_TRUE(RunUntil([&] { return Data().MailListCount() == 101; }));
  ASSERT_TRUE(Settle());
  RunFor(0.5);
  // Two seconds of the mail page: its lines' days stay, nothing new is written.
  EXPECT_EQ(BestOfThree(120), 0);

  // Two seconds of the main page: the betting countdown changes its text twice.
  Tap(kTabs + "LobbyTab");
  RunFor(0.5);
  const std::string before = TextAt(kStadiums + "Stadium1/Countdown");
  EXPECT_EQ(BestOfThree(120), 0);
  EXPECT_NE(TextAt(kStadiums + "Stadium1/Countdown"), before);
}

}  // namespace
}  // namespace lobby_test
