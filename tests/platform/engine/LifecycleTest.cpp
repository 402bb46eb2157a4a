/*
 * Pins down the order of component callbacks and the moment at which creation, activation,
 * destruction and quitting take effect. Tests build objects that carry Probes, step the engine and
 * compare the journal with an exact sequence; Take() empties the journal, so each check covers
 * only what happened since the last one. The Journal is declared before the Engine because
 * components still write to it while the engine is torn down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Engine;
using platform::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kStep = 0.02;  // one physics step per frame

TEST(EngineLifecycle, CallbacksRunInTheDocumentedOrder) {
  Journal journal;
  Engine engine;
  Probe* probe = MakeProbe(engine, "A", journal);
  EXPECT_THAT(journal.Take(), ElementsAre("A:Awake", "A:OnEnable"));

  // The first frame's physics step comes before Start, so it skips the new component.
  engine.Step(kStep);
  EXPECT_THAT(journal.Take(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
  engine.Step(kStep);
  EXPECT_THAT(journal.Take(), ElementsAre("A:FixedUpdate", "A:Update", "A:LateUpdate"));

  probe->SetEnabled(false);
  // A frame while disabled adds no entries, so only the two switches show up in the journal.
  engine.Step(kStep);
  probe->SetEnabled(true);
  EXPECT_THAT(journal.Take(), ElementsAre("A:OnDisable", "A:OnEnable"));

  engine.Destroy(&probe->GetGameObject());  // outside a frame: at once
  EXPECT_THAT(journal.Take(), ElementsAre("A:OnDisable", "A:OnDestroy"));
  engine.Step(kStep);
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(EngineLifecycle, DisabledComponentWakesButIsNeitherEnabledNorStepped) {
  Journal journal;
  Engine engine;
  GameObject* object = engine.CreateGameObject("A");
  // Built by hand so that it can be disabled before it is attached; a component added to an active
  // object is enabled at once. `raw` keeps access after ownership has moved to the object.
  auto probe = std::make_unique<Probe>(&journal);
  probe->SetEnabled(false);
  Probe* raw = probe.get();
  object->AddComponent(std::move(probe));
  engine.StepFrames(2, kStep);
  EXPECT_THAT(journal.Take(), ElementsAre("A:Awake"));
  raw->SetEnabled(true);
  engine.Step(kStep);
  // Start was held back until the first frame in which the component is enabled. There is no
  // FixedUpdate because that frame's physics step comes before Start.
  EXPECT_THAT(journal.Take(), ElementsAre("A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"));
}

TEST(EngineLifecycle, InstantiateWakesTheCopyParentFirstBeforeReturning) {
  Journal journal;
  Engine engine;
  GameObject prefab("Page");
  // Clone copies the journal pointer as well, so the copies write to this same journal.
  prefab.AddComponent<Probe>(&journal);
  prefab.CreateChild("Button")->AddComponent<Probe>(&journal);
  EXPECT_THAT(journal.Take(), IsEmpty()) << "a template gets no callbacks";

  GameObject* copy = engine.Instantiate(prefab);
  ASSERT_NE(copy, nullptr);
  // A parent gets both Awake and OnEnable before its child gets either.
  EXPECT_THAT(journal.Take(), ElementsAre("Page:Awake", "Page:OnEnable", "Button:Awake", "Button:OnEnable"));
  EXPECT_EQ(copy->GetScene(), engine.ActiveScene());
}

TEST(EngineLifecycle, AwakeUnderAnInactiveParentWaitsForActivation) {
  Journal journal;
  Engine engine;
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->SetActive(false);

  GameObject prefab("Child");
  prefab.AddComponent<Probe>(&journal);
  GameObject* child = engine.Instantiate(prefab, &parent->GetTransform());
  engine.StepFrames(2, kStep);
  EXPECT_THAT(journal.Take(), IsEmpty());
  // The child's own flag stays on; only the inactive parent holds it back.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  parent->SetActive(true);
  // Both callbacks run inside SetActive, with no step needed.
  EXPECT_THAT(journal.Take(), ElementsAre("Child:Awake", "Child:OnEnable"));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("Child:OnDisable", "Child:OnEnable")) << "Awake runs once";
}

TEST(EngineLifecycle, InactiveObjectsGetNoSteps) {
  Journal journal;
  Engine engine;
  Probe* parent = MakeProbe(engine, "Parent", journal);
  Probe* child = MakeProbe(engine, "Child", journal, &parent->GetTransform());
  engine.Step(kStep);
  journal.Take();

  parent->GetGameObject().SetActive(false);
  EXPECT_THAT(journal.Take(), ElementsAre("Parent:OnDisable", "Child:OnDisable"));
  const int updates = child->updates;
  engine.StepFrames(3, kStep);
  // Three frames passed without an Update, so the parent's state also governs the child.
  EXPECT_EQ(child->updates, updates);
  EXPECT_FALSE(child->IsActiveAndEnabled());
}

TEST(EngineLifecycle, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
  Journal journal;
  Engine engine;
  Probe* killer = MakeProbe(engine, "Killer", journal);
  Probe* victim = MakeProbe(engine, "Victim", journal);
  // A weak handle can still be read after the victim is gone, when a raw pointer would dangle.
  platform::Weak<GameObject> victimObject(&victim->GetGameObject());
  engine.Step(kStep);
  journal.Take();

  bool aliveInLateUpdate = false;
  killer->on["Update"] = [&] { engine.Destroy(victimObject.Get()); };
  killer->on["LateUpdate"] = [&] { aliveInLateUpdate = static_cast<bool>(victimObject); };
  engine.Step(kStep);

  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(victimObject);
  // The victim still gets Update and LateUpdate after its destruction was requested; OnDisable and
  // OnDestroy follow the frame's last LateUpdate.
  EXPECT_THAT(journal.Take(),
              ElementsAre("Killer:FixedUpdate", "Victim:FixedUpdate", "Killer:Update", "Victim:Update",
                          "Killer:LateUpdate", "Victim:LateUpdate", "Victim:OnDisable", "Victim:OnDestroy"));
}

TEST(EngineLifecycle, DestroyingAParentDestroysItsSubtree) {
  Journal journal;
  Engine engine;
  Probe* parent = MakeProbe(engine, "Parent", journal);
  Probe* child = MakeProbe(engine, "Child", journal, &parent->GetTransform());
  platform::Weak<Probe> weakChild(child);
  journal.Take();
  engine.Destroy(&parent->GetGameObject());
  // The subtree is walked twice, parent first each time: all OnDisable calls come before the first
  // OnDestroy.
  EXPECT_THAT(journal.Take(),
              ElementsAre("Parent:OnDisable", "Child:OnDisable", "Parent:OnDestroy", "Child:OnDestroy"));
  EXPECT_FALSE(weakChild);
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
}

TEST(EngineLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal journal;
  Engine engine;
  Probe* host = MakeProbe(engine, "Host", journal);
  engine.Step(kStep);
  journal.Take();
  Probe* added = nullptr;
  host->on["Update"] = [&] {
    // The null check limits this to one new object, since the handler runs again in the second
    // frame.
    if (added == nullptr) added = engine.CreateGameObject("Added")->AddComponent<Probe>(&journal);
  };
  engine.Step(kStep);
  // The new component wakes inside Host's Update, but gets no LateUpdate in this frame because it
  // has not started.
  EXPECT_THAT(journal.Take(), ElementsAre("Host:FixedUpdate", "Host:Update", "Added:Awake", "Added:OnEnable",
                                          "Host:LateUpdate"));
  engine.Step(kStep);
  // Waiting Start calls run before the frame's first Update, so Added starts ahead of Host's
  // Update although it was created later. The physics step came earlier still and skipped it.
  EXPECT_THAT(journal.Take(), ElementsAre("Host:FixedUpdate", "Added:Start", "Host:Update", "Added:Update",
                                          "Host:LateUpdate", "Added:LateUpdate"));
}

TEST(EngineLifecycle, DestroyRequestedInsideAwakeWaitsForTheEndOfTheFrameAndWakesNothingMore) {
  Journal journal;
  Engine engine;
  GameObject prefab("Self");
  Probe* probe = prefab.AddComponent<Probe>(&journal);
  prefab.CreateChild("Child")->AddComponent<Probe>(&journal);
  // Clone copies the `on` map too, so this handler runs in the copy's Awake. Find returns the
  // copy, because the template is not in a scene.
  probe->on["Awake"] = [&] { engine.Destroy(engine.Find("Self")); };

  GameObject* copy = engine.Instantiate(prefab);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->IsDestroyRequested());
  EXPECT_THAT(journal.Take(), ElementsAre("Self:Awake"));
  engine.Step(kStep);
  // The copy was never enabled, so it gets no OnDisable, and the child never woke, so it gets no
  // callback at all.
  EXPECT_THAT(journal.Take(), ElementsAre("Self:OnDestroy"));
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
}

TEST(EngineLifecycle, QuitRunsApplicationQuitThenTearsDown) {
  Journal journal;
  bool quittingSeen = false;
  {
    Engine engine;
    Probe* keeper = MakeProbe(engine, "Keeper", journal);
    // Takes the keeper out of the ordinary scene objects, which shows below in its being torn down
    // after A although it was created first.
    engine.DontDestroyOnLoad(&keeper->GetGameObject());
    Probe* probe = MakeProbe(engine, "A", journal);
    engine.Step(kStep);
    journal.Take();
    // Quit is requested in the middle of a frame; the journal below shows that the frame still
    // finishes its LateUpdate calls first.
    probe->on["Update"] = [&] { engine.Quit(); };
    probe->on["OnDestroy"] = [&] { quittingSeen = engine.IsQuitting(); };
    engine.Step(kStep);
    EXPECT_FALSE(engine.IsRunning());
    // Every OnApplicationQuit comes before the first teardown callback. Then A is disabled and
    // destroyed completely before Keeper is.
    EXPECT_THAT(journal.Take(), ElementsAre("Keeper:FixedUpdate", "A:FixedUpdate", "Keeper:Update",
                                            "A:Update", "Keeper:LateUpdate", "A:LateUpdate",
                                            "Keeper:OnApplicationQuit", "A:OnApplicationQuit", "A:OnDisable",
                                            "A:OnDestroy", "Keeper:OnDisable", "Keeper:OnDestroy"));
    engine.Step(kStep);  // ignored
  }
  EXPECT_TRUE(quittingSeen);
  // Neither the extra step nor the engine's destructor repeats the quit callbacks.
  EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST(EngineLifecycle, EngineDestructionQuitsToo) {
  Journal journal;
  {
    Engine engine;
    MakeProbe(engine, "A", journal);
    journal.Take();
  }
  EXPECT_THAT(journal.Take(), ElementsAre("A:OnApplicationQuit", "A:OnDisable", "A:OnDestroy"));
  EXPECT_EQ(Engine::TryCurrent(), nullptr);
}

TEST(EngineLifecycle, ThrowingCallbackIsReportedAndTheFrameGoesOn) {
  // Declared outside the block so that it also captures anything logged during teardown; such a
  // message would break the count of two below.
  LogCapture log;
  {
    Journal journal;
    Engine engine;
    Probe* faulty = MakeProbe(engine, "Faulty", journal);
    Probe* healthy = MakeProbe(engine, "Healthy", journal);
    faulty->on["Update"] = [] { throw std::runtime_error("boom"); };
    engine.StepFrames(2, kStep);
    EXPECT_EQ(healthy->updates, 2);
  }
  // One message for each of the two frames: a component that throws stays enabled and is called
  // again.
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_THAT(log.messages[0], ::testing::HasSubstr("Update"));
  EXPECT_THAT(log.messages[0], ::testing::HasSubstr("boom"));
}

TEST(EngineLifecycle, OnlyOneEngineAtATime) {
  Engine engine;
  EXPECT_EQ(&Engine::Current(), &engine);
  // Construction throws while another Engine lives, so a test must let its engine go before the
  // next one is made.
  EXPECT_THROW(Engine(), std::logic_error);
}

}  // namespace
}  // namespace engine_test
