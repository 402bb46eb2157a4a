// Counts heap allocations made by steady frames. This file replaces the program's operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"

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
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace engine_test {
namespace {

using platform::Routine;

class Spinner : public platform::Component {
 public:
  int steps = 0;

  Routine Ticking() {
    while (true) {
      ++steps;
      co_await platform::NextFrame{};
    }
  }
  Routine Sleeping() { co_await platform::WaitForSeconds{1000.0f}; }
  Routine Polling() {
    co_await platform::WaitUntil{[this] { return steps < 0; }};
  }

 protected:
  void FixedUpdate() override { ++steps; }
  void Update() override { ++steps; }
  void LateUpdate() override { ++steps; }
};

TEST(EngineAllocation, SteadyFramesAllocateNothing) {
  platform::Engine engine;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 200; ++i) {
    platform::GameObject* parent = engine.CreateGameObject("Parent");
    spinners.push_back(parent->AddComponent<Spinner>());
    spinners.push_back(engine.CreateGameObject("Child", &parent->GetTransform())->AddComponent<Spinner>());
  }
  for (int i = 0; i < 20; ++i) {
    spinners[static_cast<std::size_t>(i)]->StartCoroutine(spinners[static_cast<std::size_t>(i)]->Ticking());
    spinners[static_cast<std::size_t>(i)]->StartCoroutine(spinners[static_cast<std::size_t>(i)]->Sleeping());
    spinners[static_cast<std::size_t>(i)]->StartCoroutine(spinners[static_cast<std::size_t>(i)]->Polling());
  }
  int hookRuns = 0;
  engine.AddHook(platform::FramePhase::FrameStart, [&hookRuns] { ++hookRuns; });
  engine.AddHook(platform::FramePhase::PhysicsStep, [&hookRuns] { ++hookRuns; });
  engine.StepFrames(3, 1.0 / 60.0);  // Start and first-use growth happen here

  gAllocations = 0;
  gCounting = true;
  engine.StepFrames(120, 1.0 / 60.0);
  gCounting = false;

  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(spinners.front()->steps, 300);
  EXPECT_EQ(engine.RoutineCount(), 60u);
  EXPECT_GT(hookRuns, 200);
}

}  // namespace
}  // namespace engine_test
