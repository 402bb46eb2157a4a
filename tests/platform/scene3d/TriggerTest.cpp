/*
 * Checks when trigger boxes report bodies that enter them. An EnterLog beside each box collider
 * notes the body and the physics time, then runs an optional callback through which a test can
 * hide boxes or destroy bodies in the middle of a step. Tests place bodies directly and then run a
 * physics step; an entry is reported by the step that first finds the body inside. Being inside is
 * remembered from step to step, so a body has to leave, or the box or body has to be switched off
 * and on, before it can enter again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene3d/BoxCollider.h"
#include "platform/scene3d/Rigidbody.h"

namespace platform {
namespace {

// Records every entry into the trigger box on its object, with the physics time it was seen at.
class EnterLog : public Component, public ITriggerEnterHandler {
 public:
  void OnTriggerEnter(Rigidbody& body) override {
    // The entry is logged before the callback runs, and the name is stored as a string of its own,
    // because a callback may destroy the body.
    entries.push_back(body.Name());
    times.push_back(Engine::Current().Clock().FixedTime());
    if (onEnter) onEnter(body);
  }
  std::vector<std::string> entries;
  std::vector<double> times;
  std::function<void(Rigidbody&)> onEnter;
};

// Moves its object one unit along x in every physics step.
class Walker : public Component {
 protected:
  // Runs inside the physics step, so a test can tell whether triggers are checked before or after
  // the bodies have moved.
  void FixedUpdate() override {
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(1.0f, 0.0f, 0.0f));
  }
};

class TriggerTest : public ::testing::Test {
 protected:
  // The tests count on a frame of this length running one physics step, and on a frame three times
  // as long running three.
  static constexpr double kStep = 0.02;

  // The race's trigger shape: one unit thin along x, 9 high and 50 wide, standing on the ground.
  EnterLog* MakeTrigger(const char* name, const glm::vec3& position, bool active = true) {
    GameObject* object = engine_.CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    // Raised by half the height, so the box spans y from 0 to 9 above its object, x half a unit
    // and z 25 units to either side.
    box->SetCenter({0.0f, 4.5f, 0.0f});
    box->SetSize({1.0f, 9.0f, 50.0f});
    auto* log = object->AddComponent<EnterLog>();
    // Done last but before any step, so a box made inactive has not been checked even once.
    object->SetActive(active);
    return log;
  }
  Rigidbody* MakeBody(const char* name, const glm::vec3& position) {
    GameObject* object = engine_.CreateGameObject(name);
    object->GetTransform().SetPosition(position);
    // The body gets no collider here, so it is tested as a single point at its position.
    return object->AddComponent<Rigidbody>();
  }
  static void MoveTo(Rigidbody* body, const glm::vec3& position) {
    body->GetTransform().SetPosition(position);
  }
  void PhysicsStep() { engine_.Step(kStep); }

  Engine engine_;
};

TEST_F(TriggerTest, EnterFiresOncePerEntryNotWhileStaying) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  Rigidbody* horse = MakeBody("Horse", {-5.0f, 0.0f, 0.0f});
  PhysicsStep();
  EXPECT_TRUE(trigger->entries.empty());

  MoveTo(horse, {0.2f, 1.0f, 10.0f});
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
  for (int i = 0; i < 5; ++i) {
    // x runs from -0.4 to 0.4, within the box's half unit to either side.
    MoveTo(horse, {-0.4f + 0.2f * static_cast<float>(i), 2.0f, -20.0f});  // moving, still inside
    PhysicsStep();
  }
  EXPECT_EQ(trigger->entries.size(), 1u);

  MoveTo(horse, {3.0f, 0.0f, 0.0f});  // out
  // The step in between is needed: without one that finds the body outside, moving it back would
  // not count as a new entry.
  PhysicsStep();
  MoveTo(horse, {0.0f, 0.0f, 0.0f});  // back in: a new entry
  PhysicsStep();
  EXPECT_EQ(trigger->entries, (std::vector<std::string>{"Horse", "Horse"}));
}

TEST_F(TriggerTest, EachBodyEntersOnItsOwn) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  Rigidbody* first = MakeBody("First", {0.0f, 0.0f, 0.0f});
  Rigidbody* second = MakeBody("Second", {-3.0f, 0.0f, 0.0f});
  PhysicsStep();
  // z = 24 is inside the half width of 25, while 26 below is outside. The first body's leaving and
  // returning must not make the second, which stays inside, enter again.
  MoveTo(second, {0.0f, 0.0f, 24.0f});
  PhysicsStep();
  MoveTo(first, {0.0f, 0.0f, 26.0f});  // just past the box's side
  PhysicsStep();
  MoveTo(first, {0.0f, 0.0f, 0.0f});
  PhysicsStep();
  EXPECT_EQ(trigger->entries, (std::vector<std::string>{"First", "Second", "First"}));
}

TEST_F(TriggerTest, SeesBodiesWhereFixedUpdateLeftThem) {
  EnterLog* trigger = MakeTrigger("Box", {3.0f, 0.0f, 0.0f});
  Rigidbody* horse = MakeBody("Horse", {0.0f, 0.0f, 0.0f});
  horse->GetGameObject().AddComponent<Walker>();
  // Start runs after the first frame's physics, so the walker moves from the second step on.
  engine_.StepFrames(1, kStep);
  // The box spans x from 2.5 to 3.5, so the walker is inside only after its third move. That is
  // the fourth physics step in all, counting the one in the first frame, hence the time of 4
  // steps. Seeing it there means the check follows FixedUpdate within the same step.
  engine_.StepFrames(1, 3 * kStep);  // three steps: x = 1, 2, 3
  ASSERT_EQ(trigger->times.size(), 1u);
  EXPECT_NEAR(trigger->times[0], 4 * kStep, 1e-6);  // the fixed step is a float
}

TEST_F(TriggerTest, HiddenBoxSeesNothingAndShownBoxSeesWhoIsInside) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f}, false);
  MakeBody("Horse", {0.0f, 0.0f, 0.0f});
  PhysicsStep();
  PhysicsStep();
  EXPECT_TRUE(trigger->entries.empty());

  // The body has not moved since the box was made, so being shown around a body is enough to count
  // as its entry.
  trigger->GetGameObject().SetActive(true);
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);

  // Hiding forgets who was inside: shown again, the body enters again.
  trigger->GetGameObject().SetActive(false);
  PhysicsStep();
  trigger->GetGameObject().SetActive(true);
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 2u);
}

TEST_F(TriggerTest, ChainOfBoxesArmsTheNextOnEntry) {
  // Like the camera and commentary chains: entering a box hides it and shows the next.
  EnterLog* first = MakeTrigger("First", {2.0f, 0.0f, 0.0f});
  EnterLog* second = MakeTrigger("Second", {6.0f, 0.0f, 0.0f}, false);
  EnterLog* third = MakeTrigger("Third", {4.0f, 0.0f, 0.0f}, false);  // passed before it is armed
  // The callback hides the very box that is reporting. The follower, one unit behind, reaches x =
  // 2 a step later and finds the box already hidden, so only the horse is logged.
  first->onEnter = [&](Rigidbody&) {
    first->GetGameObject().SetActive(false);
    second->GetGameObject().SetActive(true);
  };
  // The horse arms the third box from x = 6, when the follower is at 5. Both are already past that
  // box, which spans 3.5 to 4.5, so it stays empty.
  second->onEnter = [&](Rigidbody&) {
    second->GetGameObject().SetActive(false);
    third->GetGameObject().SetActive(true);
  };
  Rigidbody* horse = MakeBody("Horse", {0.0f, 0.0f, 0.0f});
  Rigidbody* follower = MakeBody("Follower", {-1.0f, 0.0f, 0.0f});
  for (int x = 0; x <= 8; ++x) {
    MoveTo(horse, {static_cast<float>(x), 0.0f, 0.0f});
    MoveTo(follower, {static_cast<float>(x) - 1.0f, 0.0f, 0.0f});
    PhysicsStep();
  }
  EXPECT_EQ(first->entries, (std::vector<std::string>{"Horse"}));
  EXPECT_EQ(second->entries, (std::vector<std::string>{"Horse"}));
  EXPECT_TRUE(third->entries.empty());
}

TEST_F(TriggerTest, HandlerHidingAnotherBoxCancelsItsPendingEntry) {
  EnterLog* a = MakeTrigger("A", {0.0f, 0.0f, 0.0f});
  EnterLog* b = MakeTrigger("B", {0.0f, 0.0f, 0.0f});
  // Both boxes hold the horse in the same step. The test relies on A, made first, being reported
  // first; B's entry must then be dropped, even though B was active when the step began.
  a->onEnter = [&](Rigidbody&) { b->GetGameObject().SetActive(false); };
  MakeBody("Horse", {0.0f, 0.0f, 0.0f});
  PhysicsStep();
  EXPECT_EQ(a->entries.size(), 1u);
  EXPECT_TRUE(b->entries.empty());
}

TEST_F(TriggerTest, BoxBodyOverlapsATurnedTriggerWithoutItsCentreInside) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  trigger->GetTransform().SetRotation(Euler(0.0f, 45.0f, 0.0f));
  // Along the turned box's thin axis the horse lies (3 - 1) x 0.71 = 1.41 from the centre, more
  // than the half thickness of 0.5.
  Rigidbody* horse = MakeBody("Horse", {3.0f, 1.0f, 1.0f});
  PhysicsStep();
  EXPECT_TRUE(trigger->entries.empty());  // as a point it is outside the turned box

  auto* shape = horse->GetGameObject().AddComponent<BoxCollider>();
  // With half sizes 1 and 1.5, the body reaches (1 + 1.5) x 0.71 = 1.77 along that axis. Together
  // with the trigger's 0.5 this covers the distance of 1.41.
  shape->SetSize({2.0f, 2.0f, 3.0f});
  // The body picks up a collider added to its object after the body itself was made.
  EXPECT_EQ(horse->ShapeCollider(), shape);
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
}

TEST_F(TriggerTest, ScaleOfTheObjectScalesTheBox) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  trigger->GetTransform().SetLocalScale(4.0f);  // one unit thin becomes four
  // Without the scale the point would miss twice, with x = 1.5 beyond 0.5 and y = 10 above 9.
  // Scaled, the box reaches 2 along x and 36 up.
  MakeBody("Horse", {1.5f, 10.0f, 0.0f});
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
}

TEST_F(TriggerTest, IgnoresItsOwnBodyDisabledHandlersAndDisabledBodies) {
  // A trigger carried by a body does not see that body.
  Rigidbody* carrier = MakeBody("Carrier", {0.0f, 0.0f, 0.0f});
  GameObject* child = carrier->GetGameObject().CreateChild("Sensor");
  auto* sensor = child->AddComponent<BoxCollider>();
  sensor->SetIsTrigger(true);
  auto* sensorLog = child->AddComponent<EnterLog>();

  EnterLog* trigger = MakeTrigger("Box", {20.0f, 0.0f, 0.0f});
  // This disables the log, not the collider: the box still takes part in the checks.
  trigger->SetEnabled(false);
  Rigidbody* horse = MakeBody("Horse", {20.0f, 0.0f, 0.0f});
  PhysicsStep();
  EXPECT_TRUE(sensorLog->entries.empty());
  EXPECT_TRUE(trigger->entries.empty());  // entered, but nobody listening

  trigger->SetEnabled(true);
  // While disabled, the body can leave and come back without an entry, though the log is listening
  // again. Enabling it inside the box then counts as one.
  horse->SetEnabled(false);
  MoveTo(horse, {100.0f, 0.0f, 0.0f});
  PhysicsStep();
  MoveTo(horse, {20.0f, 0.0f, 0.0f});
  PhysicsStep();
  EXPECT_TRUE(trigger->entries.empty());
  horse->SetEnabled(true);
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
}

TEST_F(TriggerTest, NoChecksWhileTimeStands) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  Rigidbody* horse = MakeBody("Horse", {5.0f, 0.0f, 0.0f});
  PhysicsStep();
  ASSERT_TRUE(engine_.Clock().SetTimeScale(0.0f));
  MoveTo(horse, {0.0f, 0.0f, 0.0f});
  // At time scale 0 the frame runs no physics step, so the move into the box goes unseen until
  // time runs again.
  PhysicsStep();
  EXPECT_TRUE(trigger->entries.empty());
  ASSERT_TRUE(engine_.Clock().SetTimeScale(1.0f));
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
}

TEST_F(TriggerTest, DestroyedBodyInsideIsForgotten) {
  EnterLog* trigger = MakeTrigger("Box", {0.0f, 0.0f, 0.0f});
  Rigidbody* horse = MakeBody("Horse", {0.0f, 0.0f, 0.0f});
  // Destroys the body from within its own entry report. The second step then runs with the body
  // gone, so the box must no longer hold on to it as being inside.
  trigger->onEnter = [&](Rigidbody& body) { engine_.Destroy(&body.GetGameObject()); };
  PhysicsStep();
  PhysicsStep();
  EXPECT_EQ(trigger->entries.size(), 1u);
  EXPECT_EQ(engine_.Find("Horse"), nullptr);
  (void)horse;
}

}  // namespace
}  // namespace platform
