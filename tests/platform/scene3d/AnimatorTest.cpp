/*
 * Drives an Animator through its parameters and checks the state machine, its clock and the record
 * of calls. Setting a trigger or float is recorded at once, but the state changes only when the
 * engine steps a frame, so the tests set parameters, step, then look. The fixture catches warnings
 * through the log sink, which lets tests tell a refused call from an accepted one. A last test
 * builds an AnimatorController alone and checks which entries it refuses.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Animator.h"

namespace platform {
namespace {

using Type = AnimatorParameterType;

// The horse's machine: idle, walking and running on triggers, a win pose from any state; the run plays
// at the "Speed" parameter's rate.
std::shared_ptr<AnimatorController> HorseController() {
  // Parameters and states are added before the transitions that name them, because the controller
  // refuses unknown names. Idle comes first and is the state the machine starts in. The order of
  // the transitions matters too: when several could be taken, the earlier one wins.
  auto controller = std::make_shared<AnimatorController>("Horse");
  EXPECT_TRUE(controller->AddParameter({"Walk", Type::Trigger, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddParameter({"Run", Type::Trigger, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddParameter({"Win", Type::Trigger, 0.0f}).IsOk());
  EXPECT_TRUE(controller->AddParameter({"Speed", Type::Float, 1.0f}).IsOk());
  EXPECT_TRUE(controller->AddState({"Idle", "idle", 1.0f, ""}).IsOk());
  EXPECT_TRUE(controller->AddState({"Walk", "walk", 1.0f, ""}).IsOk());
  EXPECT_TRUE(controller->AddState({"Run", "gallop", 0.5f, "Speed"}).IsOk());
  EXPECT_TRUE(controller->AddState({"Win", "cheer", 1.0f, ""}).IsOk());
  EXPECT_TRUE(controller->AddTransition({"Idle", "Walk", "Walk"}).IsOk());
  EXPECT_TRUE(controller->AddTransition({"Idle", "Run", "Run"}).IsOk());
  EXPECT_TRUE(controller->AddTransition({"Walk", "Run", "Run"}).IsOk());
  // An empty source means any state, so Win is the one way out of Run here.
  EXPECT_TRUE(controller->AddTransition({"", "Win", "Win"}).IsOk());
  return controller;
}

// Gives each test an animator without a controller, so a test can also check how it behaves before
// one is set.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed; a later log call would otherwise reach a dead object. Only warnings
    // are kept.
    previousSink_ = SetLogSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Warning) warnings_.emplace_back(message);
    });
    animator_ = engine_.CreateGameObject("Horse")->AddComponent<Animator>();
  }
  void TearDown() override { SetLogSink(previousSink_); }

  Engine engine_;
  Animator* animator_ = nullptr;
  std::vector<std::string> warnings_;
  LogSink previousSink_;
};

// No frame is stepped here, so the calls must be recorded as they are made and not when the
// machine runs.
TEST_F(AnimatorTest, RecordsTriggersAndFloatsInOrder) {
  animator_->SetController(HorseController());
  animator_->SetTrigger("Run");
  animator_->SetFloat("Speed", 12.5f);
  animator_->SetTrigger("Win");
  animator_->SetFloat("Speed", 3.0f);

  EXPECT_EQ(animator_->Triggers(), (std::vector<std::string>{"Run", "Win"}));
  // The history mixes both kinds in call order, with 0 as the value of a trigger. Setting Speed
  // twice leaves two entries, while GetFloat returns the latest value.
  const std::vector<AnimatorCall> expected{{Type::Trigger, "Run", 0.0f},
                                           {Type::Float, "Speed", 12.5f},
                                           {Type::Trigger, "Win", 0.0f},
                                           {Type::Float, "Speed", 3.0f}};
  EXPECT_EQ(animator_->History(), expected);
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 3.0f);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(AnimatorTest, TakesOneTransitionPerFrameOnTriggers) {
  animator_->SetController(HorseController());
  EXPECT_EQ(animator_->CurrentState(), "Idle");
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 1.0f);  // the declared default

  animator_->SetTrigger("Walk");
  EXPECT_EQ(animator_->CurrentState(), "Idle");  // the machine moves in the frame's update
  engine_.Step(0.02);
  EXPECT_EQ(animator_->CurrentState(), "Walk");
  EXPECT_EQ(animator_->CurrentClip(), "walk");
  // Taking the transition uses up its trigger; if it stayed set, it could fire again in a later
  // state.
  EXPECT_FALSE(animator_->IsTriggerSet("Walk"));

  // Both triggers are set in Walk. Walk to Run was added before the transition to Win, so Run is
  // taken first, and Win stays set for the next frame.
  animator_->SetTrigger("Run");
  animator_->SetTrigger("Win");
  engine_.Step(0.02);
  EXPECT_EQ(animator_->CurrentState(), "Run");  // transitions in content order, one per frame
  EXPECT_TRUE(animator_->IsTriggerSet("Win"));
  engine_.Step(0.02);
  EXPECT_EQ(animator_->CurrentState(), "Win");
}

TEST_F(AnimatorTest, UnusedTriggerWaitsForAStateThatTakesIt) {
  animator_->SetController(HorseController());
  animator_->SetTrigger("Run");
  engine_.Step(0.02);
  ASSERT_EQ(animator_->CurrentState(), "Run");
  animator_->SetTrigger("Walk");  // nothing leaves Run on Walk
  engine_.Step(0.02);
  EXPECT_EQ(animator_->CurrentState(), "Run");
  EXPECT_TRUE(animator_->IsTriggerSet("Walk"));
  // A waiting trigger does not expire by itself across the frame, so dropping it takes an explicit
  // reset.
  animator_->ResetTrigger("Walk");
  EXPECT_FALSE(animator_->IsTriggerSet("Walk"));
}

TEST_F(AnimatorTest, SpeedParameterDrivesTheStateClock) {
  animator_->SetController(HorseController());
  animator_->SetTrigger("Run");
  engine_.Step(0.1);  // enters Run, then plays 0.1 s at 0.5 x 1
  EXPECT_NEAR(animator_->StateTime(), 0.05f, 1e-5f);
  animator_->SetFloat("Speed", 4.0f);
  // Adds 0.1 x 0.5 x 4 = 0.2 s to the 0.05 s already played, which gives 0.25.
  engine_.Step(0.1);
  EXPECT_NEAR(animator_->StateTime(), 0.25f, 1e-5f);

  animator_->SetEnabled(false);  // a disabled animator keeps its pose
  engine_.Step(0.1);
  EXPECT_NEAR(animator_->StateTime(), 0.25f, 1e-5f);
}

// With no controller there are no declared names to check against, so nothing is warned about. The
// trigger stays set after a frame, as no transition can use it.
TEST_F(AnimatorTest, WithoutAControllerStillRecordsCalls) {
  animator_->SetTrigger("Walk");
  animator_->SetFloat("Speed", 2.0f);
  EXPECT_EQ(animator_->Triggers(), (std::vector<std::string>{"Walk"}));
  EXPECT_EQ(animator_->CurrentState(), "");
  engine_.Step(0.02);
  EXPECT_TRUE(animator_->IsTriggerSet("Walk"));
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(AnimatorTest, RefusesMismatchedAndNonFiniteValuesAndWarnsOfUndeclaredNames) {
  animator_->SetController(HorseController());
  // The three bad calls give one warning each, enter no history and leave Speed at its default of
  // 1.
  animator_->SetFloat("Run", 1.0f);  // a trigger
  animator_->SetTrigger("Speed");    // a float
  animator_->SetFloat("Speed", std::numeric_limits<float>::infinity());
  EXPECT_TRUE(animator_->History().empty());
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 1.0f);
  EXPECT_EQ(warnings_.size(), 3u);

  animator_->SetTrigger("Jump");  // undeclared: warned once, still recorded
  // The second call adds no warning, so the total is 3 + 1 = 4, but both calls count as triggers.
  animator_->SetTrigger("Jump");
  EXPECT_EQ(warnings_.size(), 4u);
  EXPECT_EQ(animator_->Triggers().size(), 2u);
}

TEST_F(AnimatorTest, HistoryKeepsTheLatestCalls) {
  // With the trigger there are 301 calls, and each float's value is its own index. The oldest kept
  // call is therefore number 301 minus the length: a length of 100 would leave 201 at the front.
  for (int i = 0; i < 300; ++i) animator_->SetFloat("Speed", static_cast<float>(i));
  animator_->SetTrigger("Run");
  const std::vector<AnimatorCall> history = animator_->History();
  ASSERT_EQ(history.size(), Animator::kHistoryLength);
  EXPECT_FLOAT_EQ(history.front().value, static_cast<float>(301 - Animator::kHistoryLength));
  EXPECT_EQ(history.back().parameter, "Run");
  animator_->ClearHistory();
  EXPECT_TRUE(animator_->History().empty());
}

// Mixes good and bad entries in one controller, so the counts at the end show that the refused
// ones left no trace.
TEST(AnimatorControllerTest, RejectsInconsistentEntries) {
  AnimatorController controller("Broken");
  ASSERT_TRUE(controller.AddParameter({"Go", Type::Trigger, 0.0f}).IsOk());
  ASSERT_TRUE(controller.AddParameter({"Rate", Type::Float, 0.0f}).IsOk());
  // A name can be used once, even if the second parameter has another type.
  EXPECT_FALSE(controller.AddParameter({"Go", Type::Float, 0.0f}).IsOk());
  EXPECT_FALSE(controller.AddParameter({"", Type::Float, 0.0f}).IsOk());
  ASSERT_TRUE(controller.AddState({"A", "a", 1.0f, ""}).IsOk());
  EXPECT_FALSE(controller.AddState({"A", "again", 1.0f, ""}).IsOk());
  EXPECT_FALSE(controller.AddState({"B", "b", 1.0f, "Go"}).IsOk());  // speed from a trigger
  // Both ends of a transition must be declared states; only the source may be empty.
  EXPECT_FALSE(controller.AddTransition({"A", "Go", "Nowhere"}).IsOk());
  EXPECT_FALSE(controller.AddTransition({"Nowhere", "Go", "A"}).IsOk());
  EXPECT_FALSE(controller.AddTransition({"A", "Rate", "A"}).IsOk());  // not a trigger
  EXPECT_TRUE(controller.AddTransition({"", "Go", "A"}).IsOk());
  EXPECT_EQ(controller.States().size(), 1u);
  EXPECT_EQ(controller.Transitions().size(), 1u);
}

}  // namespace
}  // namespace platform
