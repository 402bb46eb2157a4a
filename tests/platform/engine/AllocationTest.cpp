// Counts heap allocations made by steady frames.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/support/CountingAllocator.h"

namespace engine_test {
namespace {

using platform::Routine;

// `steps` is shared by the three frame callbacks and the Ticking routine, so it grows by at least
// three in a full frame when Ticking runs.
class Spinner : public platform::Component {
 public:
  int steps = 0;

  Routine Ticking() {
    while (true) {
      ++steps;
      co_await platform::NextFrame{};
    }
  }
  // Waits far longer than the test's 123 frames, about 2 seconds, so the routine stays suspended
  // throughout.
  Routine Sleeping() { co_await platform::WaitForSeconds{1000.0f}; }
  Routine Polling() {
    // `steps` only grows from 0, so the condition stays false and the wait never ends.
    co_await platform::WaitUntil{[this] { return steps < 0; }};
  }

 protected:
  void FixedUpdate() override { ++steps; }
  void Update() override { ++steps; }
  void LateUpdate() override { ++steps; }
};

// Looks an object up by path every frame, as scene scripts do.
class Finder : public platform::Component {
 public:
  int found = 0;

 protected:
  void Update() override {
    if (platform::Engine::Current().Find("Parent/Child") != nullptr) ++found;
  }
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
  Finder* finder = engine.CreateGameObject("Finder")->AddComponent<Finder>();
  int hookRuns = 0;
  engine.AddHook(platform::FramePhase::FrameStart, [&hookRuns] { ++hookRuns; });
  engine.AddHook(platform::FramePhase::PhysicsStep, [&hookRuns] { ++hookRuns; });
  engine.StepFrames(3, 1.0 / 60.0);  // Start and first-use growth happen here

  AllocationCounter counter;
  engine.StepFrames(120, 1.0 / 60.0);
  // Stopped before the checks, so that allocations made by the test framework are not counted.
  counter.Stop();

  EXPECT_EQ(counter.Allocations(), 0);
  EXPECT_GT(spinners.front()->steps, 300);
  // 20 spinners with 3 routines each, none of which ends.
  EXPECT_EQ(engine.RoutineCount(), 60u);
  // FrameStart runs 123 times, and 2.05 seconds hold about 102 physics steps of 0.02, so roughly
  // 225 runs are expected.
  EXPECT_GT(hookRuns, 200);
  // 3 warm-up frames plus 120 counted ones, each with one successful lookup.
  EXPECT_EQ(finder->found, 123);
}

}  // namespace
}  // namespace engine_test
