/*
 * Pins down when coroutines started on a component run, wait and end while the engine is stepped.
 * A test starts a routine on the fixture's owner, advances frames with Step or StepFrames, and
 * compares a counter or the trace the routine has written. Starting runs the routine up to its
 * first wait; from then on the frames decide when it continues. Stopping it, or disabling,
 * deactivating or destroying its owner, ends it early.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Engine;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitForSeconds;
using platform::WaitUntil;
using ::testing::ElementsAre;

constexpr double kFrame = 0.1;

// Records that its routine frame was destroyed (a local of the coroutine).
struct Sentinel {
  bool* destroyed;
  ~Sentinel() { *destroyed = true; }
};

class EngineRoutine : public ::testing::Test {
 protected:
  // trace and journal are declared before engine and so outlive it, which lets callbacks that run
  // while the engine is torn down still write to them. owner comes last because its initialiser
  // uses both engine and journal.
  std::vector<std::string> trace;
  Journal journal;
  Engine engine;
  Probe* owner = MakeProbe(engine, "Owner", journal);

  // The coroutine frame keeps only the pointer, so the counter must outlive the routine.
  Routine Counter(int* ticks) {
    while (true) {
      ++*ticks;
      co_await NextFrame{};
    }
  }

  Routine Waiter(float seconds) {
    trace.push_back("waiting");
    co_await WaitForSeconds{seconds};
    // Writes the frame number, so the expected text fixes the exact frame of the resumption.
    trace.push_back("waited at " + std::to_string(engine.Clock().FrameCount()));
  }

  // The loop has no exit, so sentinel can only be destroyed together with the coroutine frame,
  // from outside.
  Routine Guarded(bool* destroyed) {
    Sentinel sentinel{destroyed};
    while (true) co_await NextFrame{};
  }
};

TEST_F(EngineRoutine, RunsAtOnceThenOncePerFrameAfterUpdate) {
  int ticks = 0;
  RoutineHandle handle = owner->StartCoroutine(Counter(&ticks));
  EXPECT_EQ(ticks, 1) << "a routine runs to its first wait when started";
  EXPECT_TRUE(handle.IsRunning());
  int ticksSeenInUpdate = -1;
  int ticksSeenInLateUpdate = -1;
  owner->on["Update"] = [&] { ticksSeenInUpdate = ticks; };
  owner->on["LateUpdate"] = [&] { ticksSeenInLateUpdate = ticks; };
  // One tick at the start and one in each of three frames make 4. In the third frame Update still
  // sees 3 and LateUpdate sees 4, so routines resume between the two.
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(ticksSeenInUpdate, 3);
  EXPECT_EQ(ticksSeenInLateUpdate, 4);
  handle.Stop();
  engine.StepFrames(2, kFrame);
  EXPECT_EQ(ticks, 4);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(EngineRoutine, WaitForSecondsCountsScaledTimeAndStallsAtScaleZero) {
  owner->StartCoroutine(Waiter(0.5f));
  engine.StepFrames(4, kFrame);  // 0.4 s
  EXPECT_THAT(trace, ElementsAre("waiting"));
  ASSERT_TRUE(engine.Clock().SetTimeScale(0.0f));
  // Frames are still counted at scale zero: 4 + 20 + 1 gives the 25 in the trace.
  engine.StepFrames(20, kFrame);
  EXPECT_THAT(trace, ElementsAre("waiting")) << "scaled time stands still";
  ASSERT_TRUE(engine.Clock().SetTimeScale(1.0f));
  engine.Step(kFrame);  // 0.5 s of scaled time at frame 25
  EXPECT_THAT(trace, ElementsAre("waiting", "waited at 25"));
}

TEST_F(EngineRoutine, EveryWaitLastsAtLeastUntilTheNextFrame) {
  bool ready = true;
  // A lambda's captures live in the lambda object, not in the coroutine frame, so the lambda is a
  // named local that stays alive while the routine runs.
  auto routine = [&]() -> Routine {
    trace.push_back("a");
    co_await WaitForSeconds{0.0f};
    trace.push_back("b");
    // The condition already holds, yet the routine continues only in the following frame.
    co_await WaitUntil{[&] { return ready; }};
    trace.push_back("c");
  };
  owner->StartCoroutine(routine());
  EXPECT_THAT(trace, ElementsAre("a"));
  engine.Step(kFrame);
  EXPECT_THAT(trace, ElementsAre("a", "b"));
  engine.Step(kFrame);
  EXPECT_THAT(trace, ElementsAre("a", "b", "c"));
}

TEST_F(EngineRoutine, WaitUntilAsksOncePerFrame) {
  int asked = 0;
  bool ready = false;
  auto routine = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++asked;
      return ready;
    }};
    trace.push_back("done");
  };
  owner->StartCoroutine(routine());
  // Starting the routine does not ask yet; three frames give exactly three questions.
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(asked, 3);
  ready = true;
  engine.Step(kFrame);
  EXPECT_THAT(trace, ElementsAre("done"));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineRoutine, NestedRoutinesRunToTheirEndAndPassExceptionsUp) {
  auto child = [&](const char* name, bool fail) -> Routine {
    trace.push_back(std::string(name) + " begins");
    co_await NextFrame{};
    if (fail) throw std::runtime_error("child failed");
    trace.push_back(std::string(name) + " ends");
  };
  auto parent = [&]() -> Routine {
    co_await child("first", false);
    trace.push_back("after first");
    try {
      // The child's exception comes out of this co_await, one frame after the child began.
      co_await child("second", true);
    } catch (const std::runtime_error& e) {
      trace.push_back(e.what());
    }
  };
  owner->StartCoroutine(parent());
  EXPECT_THAT(trace, ElementsAre("first begins"));
  // The end of the first child, the parent's next line and the start of the second child share one
  // frame, so awaiting a child adds no wait of its own.
  engine.Step(kFrame);
  EXPECT_THAT(trace, ElementsAre("first begins", "first ends", "after first", "second begins"));
  engine.Step(kFrame);
  EXPECT_THAT(trace,
              ElementsAre("first begins", "first ends", "after first", "second begins", "child failed"));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineRoutine, RoutinesEndWithTheirOwnersLiveness) {
  struct Case {
    const char* what;
    std::function<void(Engine&, Probe&)> act;
  };
  const std::vector<Case> cases = {
      {"disabled", [](Engine&, Probe& p) { p.SetEnabled(false); }},
      {"deactivated", [](Engine&, Probe& p) { p.GetGameObject().SetActive(false); }},
      {"destroyed", [](Engine& e, Probe& p) { e.Destroy(&p.GetGameObject()); }},
      {"stopped all", [](Engine&, Probe& p) { p.StopAllCoroutines(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe* probe = MakeProbe(engine, c.what, journal);
    bool destroyed = false;
    RoutineHandle handle = probe->StartCoroutine(Guarded(&destroyed));
    engine.Step(kFrame);
    c.act(engine, *probe);
    // No step comes between, so the routine has to end within the act itself, even for Destroy,
    // which removes the object later.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed) << "the routine's frame is freed";
  }
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineRoutine, ARoutineThatStopsItselfEndsAtItsNextWait) {
  auto routine = [&]() -> Routine {
    trace.push_back("before");
    // The running code cannot be cut off here, so it goes on to its next co_await. By then
    // StartCoroutine has yet to return, and the handle it gives is already stopped.
    owner->StopAllCoroutines();
    trace.push_back("still running");
    co_await NextFrame{};
    trace.push_back("never");
  };
  RoutineHandle handle = owner->StartCoroutine(routine());
  EXPECT_FALSE(handle.IsRunning());
  engine.Step(kFrame);
  EXPECT_THAT(trace, ElementsAre("before", "still running"));
}

TEST_F(EngineRoutine, DestroyingTheOwnerInTheFirstStretchWaitsForTheFrame) {
  auto routine = [&]() -> Routine {
    engine.Destroy(&owner->GetGameObject());
    trace.push_back(owner->Name());  // the owner must still be there
    co_await WaitForSeconds{10.0f};
    trace.push_back("never");
  };
  // owner dangles after the step below, so the test asks this weak reference instead.
  platform::Weak<Probe> weak(owner);
  owner->StartCoroutine(routine());
  EXPECT_TRUE(weak);
  engine.Step(kFrame);
  EXPECT_FALSE(weak);
  EXPECT_THAT(trace, ElementsAre("Owner"));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(EngineRoutine, InactiveComponentsCannotStartRoutines) {
  LogCapture quiet;
  owner->SetEnabled(false);
  int ticks = 0;
  RoutineHandle handle = owner->StartCoroutine(Counter(&ticks));
  EXPECT_FALSE(handle.IsRunning());
  // Zero means the body was not entered, not even up to its first wait.
  EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace engine_test
