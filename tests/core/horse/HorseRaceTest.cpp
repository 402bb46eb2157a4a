#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/horse/HorseController.h"
#include "tests/core/horse/HorseFixture.h"

namespace {

constexpr float kStep = 0.02f;  // the physics step

class HorseRaceTest : public HorseFixture {};

TEST_F(HorseRaceTest, CopiesCarryTheJockeyOnTheRiderLink) {
  HorseController* horse = NewHorse();
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->Trans(), &horse->GetTransform());
  platform::Transform& jockey = Child(*horse, "Body/RiderLink/Jockey").GetTransform();
  EXPECT_EQ(horse->_jockeyTrans.Get(), &jockey);
  EXPECT_EQ(jockey.LocalPosition(), glm::vec3(0.0f));
  ExpectNear(jockey.Position(), {0.0f, 1.5f, 0.2f});
  // The copy drives its own parts, not the template's.
  EXPECT_EQ(horse->_horseAnimator.Get(), Child(*horse, "Body").GetComponent<platform::Animator>());
}

TEST_F(HorseRaceTest, PositionsBetweenFrames) {
  struct Case {
    std::vector<glm::vec3> positions;
    int32_t frame;
    float t;
    glm::vec3 expected;
  };
  const std::vector<Case> cases = {
      // Through three frames: the quadratic passes each at 0, 0.5 and 1 s.
      {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0, 0.5f, {5, 0, 0}},
      {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0, 0.25f, {2.5f, 0, 0}},
      {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0, 1.0f, {10, 0, 0}},
      {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 0, 0.5f, {4, 0, 0}},
      {{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, 0, 0.25f, {2.5f, 0, -0.5f}},
      // The last gap: a straight line reached at 0.5 s and held.
      {{{9, 0, 9}, {0, 0, 0}, {4, 0, 0}}, 1, 0.25f, {2, 0, 0}},
      {{{9, 0, 9}, {0, 0, 0}, {4, 0, 0}}, 1, 0.7f, {4, 0, 0}},
      {{{0, 0, 0}, {4, 0, 0}}, 0, 0.0f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " t " << c.t);
    HorseController* horse = RacingHorse(c.positions);
    horse->SetRacePosition(c.t, c.frame);
    ExpectNear(horse->Position(), c.expected);
  }
}

TEST_F(HorseRaceTest, SpeedFromTheLastPlaceAndHeadingAlongTheMotion) {
  // The first step measures from the start position that StartRace kept.
  HorseController* fast = RacingHorse({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  fast->SetRacePosition(kStep, 0);
  const float speed = 0.2f / kStep;
  EXPECT_NEAR(fast->_horseAnimator->GetFloat("Speed"), speed, 1e-3f);
  EXPECT_NEAR(fast->_jockeyAnimator->GetFloat("Speed"), speed, 1e-3f);
  ExpectNear(fast->GetTransform().Forward(), {0, 0, 1});

  fast->SetRacePosition(2 * kStep, 0);
  EXPECT_NEAR(fast->_horseAnimator->GetFloat("Speed"), speed, 1e-3f);

  // Under one unit per second the horse keeps facing where it faced; the animators still hear it.
  HorseController* slow = RacingHorse({{0, 0, 0}, {0, 0, 0.005f}, {0, 0, 0.01f}});
  slow->SetRacePosition(kStep, 0);
  EXPECT_NEAR(slow->_horseAnimator->GetFloat("Speed"), 0.0002f / kStep, 1e-4f);
  ExpectNear(slow->GetTransform().Forward(), {1, 0, 0});
  ExpectNear(slow->Position(), {0, 0, 0.0002f});
}

TEST_F(HorseRaceTest, InitRaceStandsAtTheFirstFrameWithTheStartRotation) {
  HorseController* horse = NewHorse();
  horse->InitRace(FakePositions({{3, 0, 7}, {4, 0, 7}}), platform::Euler(0.0f, 90.0f, 0.0f), nullptr);
  ExpectNear(horse->Position(), {3, 0, 7});
  ExpectNear(horse->GetTransform().Forward(), {1, 0, 0});
  EXPECT_FALSE(Child(*horse, "PaddockCamera").ActiveSelf());
  horse->StartRace();
  EXPECT_THAT(horse->_horseAnimator->Triggers(), testing::ElementsAre("Run"));
  EXPECT_THAT(horse->_jockeyAnimator->Triggers(), testing::ElementsAre("Run"));
}

TEST_F(HorseRaceTest, CallsPastTheReplayAreIgnored) {
  HorseController* horse = RacingHorse({{0, 0, 0}, {4, 0, 0}});
  for (int32_t frame : {-1, 1, 2}) horse->SetRacePosition(0.25f, frame);
  ExpectNear(horse->Position(), {0, 0, 0});
}

TEST_F(HorseRaceTest, LookAtAndLookAheadPoints) {
  HorseController* horse = RacingHorse({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}});
  horse->SetScale(2.0f);
  // Facing +x at twice the size: the model's (0, 1, 2) stands at (4, 2, 0).
  ExpectNear(horse->LookAtPosition(), {4, 2, 0});
  EXPECT_EQ(horse->PrePosition(), glm::vec3(0.0f));

  // Frame i + 2 plus the look-at point's offset as it stands in the model: no turn, no scale.
  horse->SetPrePosition(0);
  ExpectNear(horse->PrePosition(), {10, 1, 2});
  horse->SetPrePosition(1);
  ExpectNear(horse->PrePosition(), {15, 1, 2});
  for (int32_t frame : {2, 3, -1}) {
    horse->SetPrePosition(frame);
    ExpectNear(horse->PrePosition(), {15, 1, 2});
  }
}

}  // namespace
