/*
 * Checks how a horse looks and stands outside the race movement itself: its scale, colours, result
 * and paddock poses, visibility and screen marker. Colours come from table rows parsed from text
 * and go through SetRaceColor, which recolours one horse, or SetPaddockColor, which recolours the
 * shared materials. Poses are read back from the transform and from the call history kept by the
 * animators. The marker test steps the engine, because the marker is moved during a step and not
 * by a direct call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/data/RaceSubscribers.h"
#include "core/horse/HorseController.h"
#include "core/tables/Properties.h"
#include "tests/core/horse/HorseFixture.h"

namespace {

using ::testing::ElementsAre;

// Rows of the horse and colour tables, as their cells read.
HorseProperty HorseRow(std::string size, std::string coat) {
  // Cells are read by position, so the order matters: the size is the tenth and the coat colour
  // the eleventh. The others are filler for these tests.
  const std::vector<std::string> cells = {
      "7", "Silver Comet", "S", "60", "55", "50", "58", "Runner", "460", std::move(size), std::move(coat),
      "1"};
  return HorseProperty(cells);
}
ColorProperty ColorRow(std::string fabric, std::string pattern) {
  const std::vector<std::string> cells = {std::move(fabric), std::move(pattern)};
  return ColorProperty(cells);
}

class HorseLookTest : public HorseFixture {
 protected:
  static platform::MeshRenderer* RendererOf(const HorseController& horse, const char* path) {
    return Child(horse, path).GetComponent<platform::MeshRenderer>();
  }

  // Entrant order k wears colour row k.
  const std::vector<HorseProperty> horseRows = {HorseRow("0.95", "#8B5A2B"), HorseRow("1.1", "#FFFFFF")};
  // The order of the rows matters: the first entrant gets red with pattern 3 and the second blue
  // with pattern 2.
  const std::vector<ColorProperty> colorRows = {ColorRow("#FF0000", "3"), ColorRow("#0000FF", "2")};
};

TEST_F(HorseLookTest, ScaleFromTheHorseTable) {
  HorseController* horse = NewHorse();
  horse->SetScale(horseRows[1].Size());
  EXPECT_FLOAT_EQ(horse->GetTransform().LocalScale(), 1.1f);
  // A refused size leaves the last good one in place, here 1.1. NaN needs its own case because
  // comparisons such as NaN <= 0 are false, so a plain range check can let it through.
  for (float refused : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) horse->SetScale(refused);
  EXPECT_FLOAT_EQ(horse->GetTransform().LocalScale(), 1.1f);
}

TEST_F(HorseLookTest, RaceColoursByEntrantOrderStayWithEachHorse) {
  // Entrant k wears colour row k; each lane's horse works on its own copies of the materials.
  std::vector<HorseController*> horses;
  // Both horses are coloured before either is checked. If they shared a material, the second call
  // would overwrite the first horse's colours and the check on horse 0 would fail.
  for (std::size_t order = 0; order < 2; ++order) {
    HorseController* horse = NewHorse();
    horse->SetRaceColor(horseRows[order].HorseColor(), colorRows[order].FabricColor(),
                        colorRows[order].PatternIndex());
    horses.push_back(horse);
  }

  // The expected value of "#8B5A2B": each pair of hex digits divided by 255, about (0.545, 0.353,
  // 0.169), with alpha 1 as the text gives none.
  const platform::Color brown{0x8B / 255.0f, 0x5A / 255.0f, 0x2B / 255.0f, 1.0f};
  const platform::Color red{1, 0, 0, 1};
  const platform::Color blue{0, 0, 1, 1};
  struct Expected {
    platform::Color coat;
    platform::Color fabric;
    std::shared_ptr<platform::Material> pattern;
  };
  // Pattern numbers 3 and 2 from the rows become indexes 2 and 1.
  const Expected expected[] = {{brown, red, patterns[2]}, {platform::kColorWhite, blue, patterns[1]}};
  for (std::size_t order = 0; order < 2; ++order) {
    SCOPED_TRACE(order);
    const HorseController& horse = *horses[order];
    EXPECT_EQ(RendererOf(horse, "Body")->GetColor(), expected[order].coat);
    EXPECT_EQ(RendererOf(horse, "Body/SaddleCloth")->GetColor(), expected[order].fabric);
    EXPECT_EQ(RendererOf(horse, "Body/RiderLink/Jockey/Suit")->GetColor(), expected[order].fabric);
    platform::MeshRenderer* vest = RendererOf(horse, "Body/RiderLink/Jockey/Vest");
    // SharedMaterial still names the pattern the vest was given, while GetColor shows the horse's
    // own colour on top of it.
    EXPECT_EQ(vest->SharedMaterial(), expected[order].pattern);
    EXPECT_EQ(vest->GetColor(), expected[order].fabric);
  }
  // The shared materials are left as loaded.
  for (const auto& material : {coat, saddleCloth, suit, patterns[1], patterns[2]}) {
    EXPECT_EQ(material->GetColor(), platform::kColorWhite) << material->Name();
  }
}

TEST_F(HorseLookTest, PaddockColoursChangeTheSharedMaterials) {
  HorseController* horse = NewHorse();
  // Pattern 2 is patterns[1]. That material turns green itself, and the vest uses it directly with
  // no copy of its own, unlike in the race.
  horse->SetPaddockColor("#000000", {0, 1, 0, 1}, 2);
  const platform::Color green{0, 1, 0, 1};
  EXPECT_EQ(coat->GetColor(), platform::kColorBlack);
  EXPECT_EQ(saddleCloth->GetColor(), green);
  EXPECT_EQ(suit->GetColor(), green);
  EXPECT_EQ(patterns[1]->GetColor(), green);
  platform::MeshRenderer* vest = RendererOf(*horse, "Body/RiderLink/Jockey/Vest");
  EXPECT_EQ(vest->SharedMaterial(), patterns[1]);
  EXPECT_FALSE(vest->HasOwnMaterial());
}

TEST_F(HorseLookTest, UnreadableCoatOrUnknownPatternKeepsThatPart) {
  HorseController* horse = NewHorse();
  horse->SetRaceColor("#8B5A2B", {1, 0, 0, 1}, 3);
  // With three patterns the valid numbers are 1 to 3, so 0 and 4 lie just outside each end. Each
  // part is judged by itself: the bad coat and pattern are skipped, and blue is still applied.
  for (int32_t pattern : {0, 4, -2}) horse->SetRaceColor("brownish", {0, 0, 1, 1}, pattern);
  EXPECT_EQ(RendererOf(*horse, "Body")->GetColor(),
            (platform::Color{0x8B / 255.0f, 0x5A / 255.0f, 0x2B / 255.0f, 1}));
  platform::MeshRenderer* vest = RendererOf(*horse, "Body/RiderLink/Jockey/Vest");
  EXPECT_EQ(vest->SharedMaterial(), patterns[2]);
  // The cloth colour still applies.
  EXPECT_EQ(vest->GetColor(), (platform::Color{0, 0, 1, 1}));
}

TEST_F(HorseLookTest, ResultModeRunsInPlaceAndTheWinnerCheers) {
  HorseController* winner = NewHorse();
  HorseController* second = NewHorse();
  // The winner has to be placed first, since the second horse is then attached to its transform.
  // The position given for the second is a world position: it stands at (12, 0, 3), not at that
  // offset from its parent.
  winner->InitResult({10, 0, 5}, true, 0.8f, true, nullptr);
  second->InitResult({12, 0, 3}, false, 0.8f, false, winner->Trans());

  ExpectPlacement(*winner, {10, 0, 5}, {-1, 0, 0});
  EXPECT_EQ(second->Trans()->Parent(), winner->Trans());
  ExpectPlacement(*second, {12, 0, 3}, {1, 0, 0});
  for (const HorseController* horse : {winner, second}) {
    EXPECT_FALSE(Child(*horse, "PaddockCamera").ActiveSelf());
    EXPECT_THAT(horse->_horseAnimator->History(),
                ElementsAre(platform::AnimatorCall{platform::AnimatorParameterType::Trigger, "Run", 0.0f},
                            platform::AnimatorCall{platform::AnimatorParameterType::Float, "Speed", 0.8f}));
  }
  // The winner's jockey gets "Win" in place of the "Speed" value that the other jockey receives;
  // both horses get the same calls.
  EXPECT_THAT(winner->_jockeyAnimator->History(),
              ElementsAre(platform::AnimatorCall{platform::AnimatorParameterType::Trigger, "Run", 0.0f},
                          platform::AnimatorCall{platform::AnimatorParameterType::Trigger, "Win", 0.0f}));
  EXPECT_THAT(second->_jockeyAnimator->History(),
              ElementsAre(platform::AnimatorCall{platform::AnimatorParameterType::Trigger, "Run", 0.0f},
                          platform::AnimatorCall{platform::AnimatorParameterType::Float, "Speed", 0.8f}));

  // The winner carries the others along its path.
  winner->SetPosition({0, 0, 5});
  ExpectNear(second->Position(), {2, 0, 3});
}

TEST_F(HorseLookTest, PaddockWalkAndVisibility) {
  HorseController* horse = NewHorse();
  horse->Walk();
  horse->InitPaddock({1, 0, 1}, 90.0f);
  ExpectPlacement(*horse, {1, 0, 1}, {1, 0, 0});
  for (const char* effect : {"DustLeft", "DustRight", "Speed"})
    EXPECT_FALSE(Child(*horse, effect).ActiveSelf());
  EXPECT_TRUE(Child(*horse, "PaddockCamera").ActiveSelf());
  EXPECT_THAT(horse->_jockeyAnimator->Triggers(), ElementsAre("Walk"));

  // Each step turns towards the next point first; a point where it already stands keeps the heading.
  horse->SetPosition({1, 0, 3});
  ExpectPlacement(*horse, {1, 0, 3}, {0, 0, 1});
  // The step has zero length here, and normalizing it would give NaN, so the old heading must
  // stay.
  horse->SetPosition({1, 0, 3});
  ExpectPlacement(*horse, {1, 0, 3}, {0, 0, 1});

  auto picture =
      std::make_shared<platform::RenderTexture>(256, 256, 24, platform::RenderTextureFormat::RGB565);
  horse->SetRenderTexture(picture);
  EXPECT_EQ(horse->_paddockCamera->TargetTexture(), picture);

  horse->SetActive(false);
  EXPECT_FALSE(horse->GetGameObject().ActiveSelf());
  horse->SetActive(true);
  EXPECT_TRUE(horse->GetGameObject().ActiveInHierarchy());
}

// The race page's marker of one horse.
class FakeMarker final : public platform::Component, public IRaceHorseMarkerSubscriber {
 public:
  bool IsActive() const override { return active; }
  void SetPosition(glm::vec2 pos) override { positions.push_back(pos); }
  // Counts calls as well as keeping the state, so a marker hidden again on every frame can be told
  // from one hidden once.
  void SetActive(bool enable) override {
    active = enable;
    ++setActiveCalls;
  }

  bool active = true;
  int setActiveCalls = 0;
  std::vector<glm::vec2> positions;
};

TEST_F(HorseLookTest, MarkerFollowsTheHorseAndHidesBehindTheCamera) {
  auto* camera = engine.CreateGameObject("MainCamera")->AddComponent<platform::Camera>();
  // The horse looks for no camera by reference here, so one has to be marked as the main camera
  // before the first step.
  camera->SetMainCamera(true);
  auto* marker = engine.CreateGameObject("Marker")->AddComponent<FakeMarker>();
  HorseController* horse = NewHorse();
  horse->InitRace(FakePositions({{0, 0, 10}, {0, 0, 11}}), glm::quat(), marker);

  engine.Step(0.02);
  ASSERT_EQ(marker->positions.size(), 1u);
  // The horse stands at z = 10 and its marker point is 2.5 above it, which gives the world point
  // (0, 2.5, 10). The marker receives just the x and y of its screen position.
  const glm::vec3 screen = camera->WorldToScreenPoint({0, 2.5f, 10});
  EXPECT_EQ(marker->positions[0], glm::vec2(screen.x, screen.y));
  EXPECT_EQ(marker->setActiveCalls, 0);

  // Behind the camera: hidden once, and left hidden until its owner shows it again.
  horse->GetTransform().SetPosition({0, 0, -10});
  engine.Step(0.02);
  engine.Step(0.02);
  EXPECT_FALSE(marker->active);
  // Two steps behind the camera make one call, because the second finds the marker inactive
  // already. Positions are still sent while it is hidden, so their count rises from 1 to 3.
  EXPECT_EQ(marker->setActiveCalls, 1);
  EXPECT_EQ(marker->positions.size(), 3u);
  // Set through the field, not SetActive, so the owner's action does not add to the call count.
  marker->active = true;
  engine.Step(0.02);
  EXPECT_FALSE(marker->active);
  EXPECT_EQ(marker->setActiveCalls, 2);

  // A marker that is gone is never called.
  engine.Destroy(&marker->GetGameObject());
  // There is nothing left to inspect; the test passes if this step completes without using the
  // destroyed marker.
  engine.Step(0.02);
}

}  // namespace
