/*
 * Steps an Engine by exact amounts to test its clocks, frame hooks, main-thread queue and weak
 * handles. Where order matters, a Probe writes its callbacks to a Journal, and a first step
 * followed by Take() gets Start out of the way. The Journal is declared before the Engine so that
 * it is destroyed after it, because engine teardown still sends callbacks that write to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Engine.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Engine;
using platform::FramePhase;
using platform::GameObject;
using ::testing::ElementsAre;

TEST(EngineClock, PhysicsStepsCatchUpWithTheFrameClock) {
  struct Case {
    float scale;
    int expectedSteps;
    double expectedTime;
  };
  // Sixty frames of 1/60 make one unscaled second. At scale 0.5 that is half a second of scaled
  // time, or 0.5 / 0.02 = 25 physics steps; at scale 0 the frames still count but the scaled clock
  // and physics stand still.
  for (const Case& c : {Case{1.0f, 50, 1.0}, Case{0.5f, 25, 0.5}, Case{0.0f, 0, 0.0}}) {
    SCOPED_TRACE(c.scale);
    Journal journal;
    Engine engine;
    Probe* probe = MakeProbe(engine, "P", journal);
    engine.Step(0.0);  // Start, so that every physics step below reaches the probe
    ASSERT_TRUE(engine.Clock().SetTimeScale(c.scale));
    engine.StepFrames(60, 1.0 / 60.0);
    const platform::Time& clock = engine.Clock();
    EXPECT_EQ(probe->fixedUpdates, c.expectedSteps);
    EXPECT_NEAR(clock.CurrentTime(), c.expectedTime, 1e-9);
    EXPECT_NEAR(clock.FixedTime(), c.expectedTime, 1e-6);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-9);
    // The zero-length step above counts as a frame too: 1 + 60.
    EXPECT_EQ(clock.FrameCount(), 61);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), c.scale / 60.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 1.0f / 60.0f);
  }
}

TEST(EngineClock, APhysicsStepReadsThePhysicsClock) {
  Journal journal;
  Engine engine;
  Probe* probe = MakeProbe(engine, "P", journal);
  std::vector<float> deltas;
  probe->on["FixedUpdate"] = [&] { deltas.push_back(engine.Clock().DeltaTime()); };
  probe->on["Update"] = [&] { deltas.push_back(engine.Clock().DeltaTime()); };
  engine.Step(0.05);  // its two physics steps come before Start and skip it
  engine.Step(0.05);  // owes three: the physics clock stood at 0.04
  // The first value is frame one's Update. By frame two 0.10 has passed and 0.04 is already
  // simulated, so 0.06 remains: three steps that read 0.02, and then an Update that reads 0.05
  // again.
  EXPECT_THAT(deltas, ElementsAre(0.05f, 0.02f, 0.02f, 0.02f, 0.05f));
}

TEST(EngineClock, BadSettingsAndStepsAreRefused) {
  Engine engine;
  LogCapture quiet;
  EXPECT_FALSE(engine.Clock().SetTimeScale(-1.0f));
  EXPECT_FALSE(engine.Clock().SetTimeScale(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(engine.Clock().SetFixedDeltaTime(0.0f));
  engine.Step(-1.0);
  engine.Step(std::numeric_limits<double>::infinity());
  EXPECT_EQ(engine.Clock().TimeScale(), 1.0f);
  // A refused step does not count as a frame.
  EXPECT_EQ(engine.Clock().FrameCount(), 0);
}

TEST(EngineFrame, HooksRunAtTheirPointOfTheFrame) {
  Journal journal;
  Engine engine;
  MakeProbe(engine, "P", journal);
  engine.Step(0.0);
  journal.Take();
  // Declared ahead of the hook so that the lambda can capture it by reference; AddHook fills it in
  // before any step reads it.
  platform::HookId physics = 0;
  engine.AddHook(FramePhase::FrameStart, [&] { journal.entries.push_back("FrameStart"); });
  physics = engine.AddHook(FramePhase::PhysicsStep, [&] {
    journal.entries.push_back("PhysicsStep");
    engine.RemoveHook(physics);  // removing itself is safe
  });
  engine.AddHook(FramePhase::FrameEnd, [&] { journal.entries.push_back("FrameEnd"); });
  // Owes two physics steps. The hook runs after the first FixedUpdate and removes itself, so the
  // second step has no "PhysicsStep" entry.
  engine.Step(0.04);
  EXPECT_THAT(journal.Take(), ElementsAre("FrameStart", "P:FixedUpdate", "PhysicsStep", "P:FixedUpdate",
                                          "P:Update", "P:LateUpdate", "FrameEnd"));
}

TEST(EngineFrame, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  Journal journal;
  Engine engine;
  MakeProbe(engine, "P", journal);
  engine.Step(0.0);
  journal.Take();
  // The worker gets its own queue handle and does not touch the engine.
  std::thread worker([queue = engine.MainThreadQueueHandle(), &journal] {
    queue->Post([&journal] { journal.entries.push_back("completion"); });
  });
  // Joining first ensures that the post has happened before the journal is read.
  worker.join();
  EXPECT_THAT(journal.Take(), ::testing::IsEmpty()) << "nothing runs outside a frame";
  engine.Step(0.01);
  EXPECT_THAT(journal.Take(), ElementsAre("completion", "P:Update", "P:LateUpdate"));
}

TEST(EngineFrame, PostingAfterTheEngineIsGoneIsHarmless) {
  std::shared_ptr<platform::MainThreadQueue> queue;
  bool ran = false;
  {
    Engine engine;
    queue = engine.MainThreadQueueHandle();
  }
  queue->Post([&ran] { ran = true; });
  // The closure is dropped, not stored, so the late post neither runs nor piles up.
  EXPECT_TRUE(queue->Empty());
  EXPECT_FALSE(ran);
}

TEST(EngineWeak, HandlesReadNullOnceTheTargetIsDestroyed) {
  Journal journal;
  Engine engine;
  Probe* parent = MakeProbe(engine, "Parent", journal);
  Probe* child = MakeProbe(engine, "Child", journal, &parent->GetTransform());
  platform::Weak<GameObject> weakParent(&parent->GetGameObject());
  platform::Weak<Probe> weakChild(child);
  platform::Weak<platform::Component> weakBase(weakChild);
  std::weak_ptr<const void> token = dynamic_cast<platform::Component*>(child)->AliveToken();
  engine.Step(0.01);
  EXPECT_EQ(weakParent.Get(), &parent->GetGameObject());
  EXPECT_EQ(weakBase.Get(), child);

  // Destroy is called inside a frame here and takes effect at its end, so the handles are checked
  // after the step.
  parent->on["Update"] = [&] { engine.Destroy(weakParent.Get()); };
  engine.Step(0.01);
  EXPECT_FALSE(weakParent);
  EXPECT_FALSE(weakChild) << "the subtree goes with its root";
  EXPECT_FALSE(weakBase);
  EXPECT_TRUE(token.expired());
}

TEST(EngineWeak, DestroyingOneComponentLeavesTheObject) {
  Journal journal;
  Engine engine;
  Probe* probe = MakeProbe(engine, "A", journal);
  platform::Weak<Probe> weak(probe);
  GameObject& object = probe->GetGameObject();
  journal.Take();
  engine.Destroy(probe);
  EXPECT_THAT(journal.Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
  EXPECT_FALSE(weak);
  // The one component left is the Transform.
  EXPECT_EQ(object.ComponentCount(), 1u);
  LogCapture quiet;
  engine.Destroy(&object.GetTransform());
  EXPECT_EQ(object.GetComponent<platform::Transform>(), &object.GetTransform()) << "the Transform stays";
}

}  // namespace
}  // namespace engine_test
