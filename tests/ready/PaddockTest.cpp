#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/horse/HorseController.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/util/SystemString.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/ui/Graphic.h"
#include "ready/PaddockSubscriber.h"
#include "ready/ReadyTexts.h"
#include "tests/ready/ReadyFixture.h"

namespace {

constexpr float kStep = 0.02f;
const std::string kCard = "Canvas/PaddockPage/Card";

class PaddockTest : public ReadyFixture {
 protected:
  // Found while it is shown, kept for while it is hidden.
  PaddockSubscriber& Paddock() {
    if (paddock_ == nullptr) paddock_ = FindComponent<PaddockSubscriber>();
    return *paddock_;
  }
  // Where the walk rule puts the horse now: segment `PaddockIndex` at t = elapsed x 1.1 / length.
  glm::vec3 Expected() {
    PaddockSubscriber& paddock = Paddock();
    const SystemLine& segment = paddock.Segment(paddock.PaddockIndex());
    const float elapsed = static_cast<float>(Engine().Clock().FixedTime()) - paddock.PaddockStartTime();
    return segment.GetPosition(elapsed * 1.1f / segment.Length());
  }
  PaddockSubscriber* paddock_ = nullptr;
  glm::vec3 HorseAt() { return Paddock().Horse()->GetTransform().Position(); }
};

TEST_F(PaddockTest, TheHorseWalksEachSegmentAtItsSpeedAndContinuesOnTheNextAfterBeingHidden) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  PaddockSubscriber& paddock = Paddock();
  ASSERT_TRUE(paddock.IsWalking());
  ASSERT_NE(paddock.Horse(), nullptr);
  // The picture is the size of its place on the page, 16-bit colour.
  ASSERT_NE(paddock.HorseTexture(), nullptr);
  EXPECT_EQ(paddock.HorseTexture()->Width(), 700);
  EXPECT_EQ(paddock.HorseTexture()->Height(), 404);
  EXPECT_EQ(paddock.HorseTexture()->Format(), platform::RenderTextureFormat::RGB565);

  const float start = paddock.PaddockStartTime();
  RunFor(1.0);
  ASSERT_EQ(paddock.PaddockIndex(), 0);
  const float k = (static_cast<float>(Engine().Clock().FixedTime()) - start) / kStep;
  EXPECT_NEAR(k, std::round(k), 1e-3f);
  EXPECT_GE(k, 49.0f);
  const glm::vec3 expected = paddock.Segment(0).GetPosition(k * kStep * 1.1f / paddock.Segment(0).Length());
  EXPECT_LT(platform::Distance(HorseAt(), expected), 1e-3f);

  // The betting page hides the paddock and pauses the walk; shown again after the segment's time has
  // passed, the horse starts the next segment.
  ASSERT_NO_FATAL_FAILURE(OpenBetting());
  const glm::vec3 paused = HorseAt();
  RunFor(static_cast<double>(paddock.Segment(0).Length() / 1.1f));
  EXPECT_LT(platform::Distance(HorseAt(), paused), 1e-5f);
  ASSERT_NO_FATAL_FAILURE(Tap("Canvas/ReadyTopbar/Tabs/PaddockTab"));
  RunFor(static_cast<double>(kStep));
  EXPECT_EQ(paddock.PaddockIndex(), 1);
  EXPECT_LT(platform::Distance(HorseAt(), Expected()), 1e-3f);
  // Every segment takes its length / 1.1 seconds, curves too.
  RunFor(static_cast<double>(paddock.Segment(1).Length() / 1.1f + 2 * kStep));
  EXPECT_EQ(paddock.PaddockIndex(), 2);
  EXPECT_LT(platform::Distance(HorseAt(), Expected()), 1e-3f);
}

TEST(PaddockWalk, ASegmentOfNoLengthIsPassedAtOnce) {
  struct Case {
    float elapsed, length, t;
  };
  for (const Case& c : {Case{0.0f, 0.0f, 1.0f}, Case{0.02f, 0.0f, 1.0f}, Case{0.0f, 11.0f, 0.0f},
                        Case{1.0f, 11.0f, 0.1f}, Case{10.0f, 11.0f, 1.0f}}) {
    EXPECT_FLOAT_EQ(PaddockSubscriber::WalkParameter(c.elapsed, 1.1f, c.length), c.t)
        << c.elapsed << " s on " << c.length << " m";
  }
}

// The paddock card's whole percentage and the horse list's tenths of one rate: a whole percentage, which
// a float holds a hair low, stays whole on both.
TEST(PaddockRates, AWholePercentageReadsTheSameOnTheCardAndInTheList) {
  struct Case {
    float rate;
    const char* card;
    const char* list;
  };
  const Case cases[] = {{0.21f, "21%", "21.0%"}, {0.29f, "29%", "29.0%"},  {0.57f, "57%", "57.0%"},
                        {0.58f, "58%", "58.0%"}, {0.456f, "45%", "45.6%"}, {0.125f, "12%", "12.5%"},
                        {0.0f, "0%", "0.0%"},    {1.0f, "100%", "100.0%"}, {0.999f, "99%", "99.9%"}};
  for (const Case& c : cases) {
    EXPECT_EQ(WholePercentText(c.rate), c.card) << c.rate;
    EXPECT_EQ(TenthsPercentText(c.rate), c.list) << c.rate;
  }
  // Every whole percentage a float can hold reads whole.
  for (int percent = 0; percent <= 100; ++percent)
    EXPECT_EQ(WholePercentText(static_cast<float>(percent) / 100.0f), std::to_string(percent) + "%");
}

TEST_F(PaddockTest, TheCardWrapsBothWaysThroughTheEntrants) {
  ASSERT_NO_FATAL_FAILURE(EnterReady(1));
  const IStadiumData& stadium = Data().CurrentStadiumData();
  const int32_t count = stadium.EntrantListCount();
  ASSERT_GT(count, 1);
  const auto shows = [&](int32_t order) {
    const auto entrant = stadium.GetEntrantData(order);
    const auto horse = TableManager::Instance()->GetHorseData(entrant->HorseNumber());
    return TextAt(kCard + "/HorseOrder") == "No." + std::to_string(entrant->LaneNumber()) &&
           TextAt(kCard + "/HorseName") == horse->HorseName();
  };
  EXPECT_TRUE(shows(0));
  ASSERT_NO_FATAL_FAILURE(Tap(kCard + "/Left"));
  EXPECT_EQ(Paddock().CurrentOrder(), count - 1);
  EXPECT_TRUE(shows(count - 1));
  ASSERT_NO_FATAL_FAILURE(Tap(kCard + "/Right"));
  EXPECT_EQ(Paddock().CurrentOrder(), 0);
  EXPECT_TRUE(shows(0));
  ASSERT_NO_FATAL_FAILURE(Tap(kCard + "/Right"));
  EXPECT_TRUE(shows(1));
  // The entrant's recent ranks, latest first, then "-" for races it has not run yet; the race facts
  // come from the tables.
  const std::vector<int8_t> ranks = stadium.GetEntrantData(1)->HorseRanks();
  EXPECT_FALSE(ranks.empty());
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(TextAt(kCard + "/HorseRank" + std::to_string(i + 1) + "/Value"),
              i < ranks.size() ? std::to_string(ranks[i]) : "-");
  EXPECT_EQ(TextAt("Canvas/PaddockPage/Facts/Round"), SystemString::GetOrdinal(stadium.RaceRound()));
  const auto track = TableManager::Instance()->GetTrackData(stadium.TrackIndex());
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(TextAt("Canvas/PaddockPage/Facts/Track"), std::to_string(track->Track()) + "m");
  // The minimap picture sits in its anchor.
  EXPECT_EQ(Find("Canvas/PaddockPage/Facts/Minimap")->GetTransform().ChildCount(), 1u);
}

// A stadium whose map bundle is missing (no paddock loop, no minimap picture): the page still works,
// without the walking horse.
TEST_F(PaddockTest, WithoutThePaddockLoopThePageWorksWithoutTheWalkingHorse) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  std::filesystem::remove(local_ / "map" / "stadium_02");
  ASSERT_NO_FATAL_FAILURE(SignIn());
  ASSERT_NO_FATAL_FAILURE(EnterStadium(2));
  PaddockSubscriber& paddock = Paddock();
  EXPECT_FALSE(paddock.IsWalking());
  RunFor(0.5);
  EXPECT_NE(TextAt(kCard + "/HorseName"), "");
  ASSERT_NO_FATAL_FAILURE(Tap(kCard + "/Right"));
  EXPECT_EQ(paddock.CurrentOrder(), 1);
  ASSERT_NO_FATAL_FAILURE(OpenBetting());
  EXPECT_TRUE(IsActive(kBetting));
}

}  // namespace
