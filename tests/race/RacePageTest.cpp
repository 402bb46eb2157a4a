/*
 * Checks what the race page shows for a given running order: paying bets, position markers, the
 * horse brief and the sliding icons. A test stores the rankings and bets in the game data, builds
 * the page, then picks a stored frame as the current ranking. That choice updates rows and markers
 * at once, while icons need frame steps to reach their places. Lanes count from 1 but the page's
 * lists from 0, so lane 4 is element 3.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "race/RacePageParts.h"
#include "race/RacePageSubscriber.h"
#include "tests/support/SceneFixture.h"

namespace {

using ::testing::ElementsAre;

// The shipped race page over the devserver's entrants of stadium 1, with rankings and bets made here.
class RacePageTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    TableManager::Instance()->LoadTable();
    GameDataManager::Instance()->SetStadiumData(Server().Stadium(1)->StadiumRecord());
  }
  // One frame per running order given.
  void StoreRanking(const std::vector<std::vector<int16_t>>& orders) {
    // Lane 4 gets both luck flags and lane 7 just the second, in whichever order they run. The
    // marker test relies on this to see the strong, the light and the hidden buff in one frame.
    Replay replay;
    for (const auto& order : orders) {
      ::Frame frame;
      for (int16_t lane : order)
        frame.horses_.push_back(Horse{lane, {0.0f, 0.0f}, lane == 4, lane == 4 || lane == 7});
      replay.frames_.push_back(frame);
    }
    GameDataManager::Instance()->SetRaceRanking(replay);
  }
  // Stakes and odds are fixed: 100 at 2.5 for a Win bet and 200 at 1.5 for a Show bet, so a
  // winning Win row totals 250.
  void StoreBets(const std::vector<int16_t>& wins, const std::vector<int16_t>& shows) {
    RepalyBettingData bets;
    for (int16_t lane : wins) {
      bets.goldWin_.Set(lane, 100);
      bets.winPayoutRatio_.Set(lane, GoldOdds(100, 2.5f));
    }
    for (int16_t lane : shows) {
      bets.goldShow_.Set(lane, 200);
      bets.showsPayoutRatio_.Set(lane, GoldOdds(200, 1.5f));
    }
    GameDataManager::Instance()->SetUserRaceBettingDataList(bets);
  }
  // The stadium, rankings and bets are stored before this is called. The page is remembered for
  // Rows and IconX, which dereference it and so must not be used before this has succeeded.
  RacePageSubscriber* MakePage() {
    auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "RacePage");
    EXPECT_TRUE(made) << made.Error();
    page_ = made ? (*made)->GetComponent<RacePageSubscriber>() : nullptr;
    return page_;
  }
  // The shown paying rows as "TYPE lane(s)".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Hidden rows are skipped, so the result holds what a player would see, in list order. A bet
    // on one lane has its first number hidden and its lane in the second text, which gives "WIN
    // 4".
    for (auto& row : page_->_raceBettingSubs) {
      if (!row->GetGameObject().ActiveSelf()) continue;
      std::string text = row->_bettingTypeText->GetText();
      if (row->_firstNumberObject->ActiveSelf()) text += " " + row->_firstNumberText->GetText();
      rows.push_back(text + " " + row->_secondNumberText->GetText());
    }
    return rows;
  }
  float IconX(int lane) const { return page_->_horseIconSubs[static_cast<std::size_t>(lane - 1)]->PosX(); }

  RacePageSubscriber* page_ = nullptr;
};

// Completes a running order to all twelve lanes: {4, 7, 1} becomes 4, 7, 1, 2, 3, 5, 6, 8, 9, 10,
// 11, 12. The lanes not given follow in ascending order.
std::vector<int16_t> Order(std::initializer_list<int16_t> first) {
  std::vector<int16_t> order(first);
  for (int16_t lane = 1; lane <= 12; ++lane)
    if (std::find(order.begin(), order.end(), lane) == order.end()) order.push_back(lane);
  return order;
}

TEST_F(RacePageTest, PayingRowsFollowTheCurrentOrder) {
  StoreRanking({Order({1}), Order({4, 7, 1}), Order({1, 7, 4})});
  StoreBets({4}, {4, 7});
  ASSERT_NE(MakePage(), nullptr);
  EXPECT_TRUE(Rows().empty());
  // Lanes 4, 7 and 1 lead now, so the Win bet on 4 pays, and both Show bets do. No frame is
  // stepped, so the page has to refresh within this call.
  GameDataManager::Instance()->SetCurrentRanking(1);
  EXPECT_THAT(Rows(), ElementsAre("WIN 4", "SHOW 4", "SHOW 7"));
  const RaceBettingSubscriber& win = *page_->_raceBettingSubs[0];
  EXPECT_EQ(win._oddText->GetText(), "2.5 x 100");
  EXPECT_EQ(win._totalGoldText->GetText(), "250");
  // A Win bet on a horse in third place pays nothing as Win.
  GameDataManager::Instance()->SetCurrentRanking(2);
  // Show rows follow the order of the horses and not that of the bets: 7 is second and 4 third, so
  // 7 comes first. Third place still pays a Show bet.
  EXPECT_THAT(Rows(), ElementsAre("SHOW 7", "SHOW 4"));
}

TEST_F(RacePageTest, MarkersShowTheFirstFiveWithTheLeaderOnTop) {
  StoreRanking({Order({1}), Order({4, 7, 1, 9, 2})});
  StoreBets({}, {});
  ASSERT_NE(MakePage(), nullptr);
  GameDataManager::Instance()->SetCurrentRanking(1);
  platform::Transform& root = *page_->_markerRoot;
  std::vector<std::string> drawn;  // the shown markers, first drawn first
  // Children are drawn in order and later ones cover earlier ones, so the leader has to be the
  // last shown child. The expected list is therefore the first five reversed: 2, 9, 1, 7, 4.
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    platform::GameObject& marker = root.GetChild(i)->GetGameObject();
    if (marker.ActiveSelf()) drawn.push_back(marker.Name());
  }
  EXPECT_THAT(drawn, ElementsAre("Marker2", "Marker9", "Marker1", "Marker7", "Marker4"));
  // Both luck flags give the stronger red, one the lighter, none hides the buff.
  auto buff = [&](int lane) {
    return page_->_horseMarkerSubs[static_cast<std::size_t>(lane - 1)]->_buffImage.Get();
  };
  EXPECT_TRUE(buff(4)->Enabled());
  EXPECT_EQ(buff(4)->GetColor(), (platform::Color{1.0f, 62 / 255.0f, 62 / 255.0f, 1.0f}));
  EXPECT_TRUE(buff(7)->Enabled());
  EXPECT_EQ(buff(7)->GetColor(), (platform::Color{250 / 255.0f, 85 / 255.0f, 85 / 255.0f, 1.0f}));
  EXPECT_FALSE(buff(1)->Enabled());
  // The buff pulses only while it is shown; every marker has its pulse.
  for (std::size_t i = 0; i < page_->_horseMarkerSubs.size(); ++i) {
    const RaceHorseMarkerSubscriber& marker = *page_->_horseMarkerSubs[i];
    ASSERT_TRUE(marker._buffAnimator) << i;
    // The animator must sit on the buff image's own object, or its pulse would scale something
    // else.
    EXPECT_EQ(&marker._buffAnimator->GetGameObject(), &marker._buffImage->GetGameObject()) << i;
    EXPECT_EQ(marker._buffAnimator->Enabled(), marker._buffImage->Enabled()) << i;
  }
  // Element 3 is lane 4, the one with both flags, so its pulse is already running.
  platform::Animator& pulse = *page_->_horseMarkerSubs[3]->_buffAnimator;
  EXPECT_EQ(pulse.CurrentClip(), "BuffPulse");
  RunFor(0.15);
  EXPECT_GT(pulse.GetTransform().LocalScale(), 1.0f);
  page_->_horseMarkerSubs[3]->SetBuff(false, false);
  EXPECT_FALSE(pulse.Enabled());
  // Switching the buff off must also restore the scale. Otherwise the image would keep the size at
  // which the pulse stopped and show up enlarged next time.
  EXPECT_FLOAT_EQ(pulse.GetTransform().LocalScale(), 1.0f);
}

// The brief opened from an icon shows that horse's grade badge; the badges are listed in grade order.
TEST_F(RacePageTest, BriefShowsTheGradeBadgeOfTheHorse) {
  StoreRanking({Order({1})});
  StoreBets({}, {});
  ASSERT_NE(MakePage(), nullptr);
  HorseBriefSubscriber& brief = *page_->_horseBriefSub;
  ASSERT_EQ(brief._gradeTextures.size(), 5u);
  const std::string letters = "SABCD";
  // Ties the position in the list to the grade's value: 0 is GradeS and 4 is GradeD. The loop over
  // the horses below uses the grade directly as an index and depends on this.
  for (std::size_t grade = 0; grade < letters.size(); ++grade) {
    ASSERT_NE(brief._gradeTextures[grade], nullptr) << grade;
    EXPECT_EQ(brief._gradeTextures[grade]->Name(), std::string("Grade") + letters[grade]);
  }
  const IStadiumData& stadium = GameDataManager::Instance()->CurrentStadiumData();
  for (int32_t index = 0; index < 12; ++index) {
    auto entrant = stadium.GetEntrantData(index);
    // A place without an entrant has no horse to look up, so it is passed over.
    if (entrant == nullptr) continue;
    auto horse = TableManager::Instance()->GetHorseData(entrant->HorseNumber());
    ASSERT_NE(horse, nullptr) << index;
    brief.OnShowInfomation(index, &page_->_horseIconSubs[static_cast<std::size_t>(index)]->GetTransform());
    EXPECT_EQ(brief._gradeImage->Sprite(), brief._gradeTextures[static_cast<std::size_t>(horse->Grade())])
        << index;
  }
}

// Icons slide at 500 px/s on a 1,280 px screen; one sent elsewhere mid-slide starts from where it is,
// and an icon that stands at x = 0 slides like any other.
TEST_F(RacePageTest, IconsSlideToTheirPlace) {
  StoreRanking({Order({1}), Order({3, 1, 2})});
  StoreBets({}, {});
  ASSERT_NE(MakePage(), nullptr);
  page_->GetGameObject().SetActive(true);
  Frame();  // the slots are taken in the first frame step
  // The places are read before any overtaking and compared after it. With 3, 1, 2 in front, lane 3
  // must end where lane 1 stood, 1 where 2 stood and 2 where 3 stood.
  const float slot1 = IconX(1), slot2 = IconX(2), slot3 = IconX(3);
  GameDataManager::Instance()->SetCurrentRanking(1);
  // One second covers 500 px, enough for these short moves. The exact comparison below also shows
  // that a slide ends on its target and does not overshoot.
  RunFor(1.0);
  EXPECT_FLOAT_EQ(IconX(3), slot1);
  EXPECT_FLOAT_EQ(IconX(1), slot2);
  EXPECT_FLOAT_EQ(IconX(2), slot3);

  RaceHorseIconSubscriber& icon = *page_->_horseIconSubs[5];
  platform::ui::RectTransform& rect = platform::ui::RectTransform::Of(icon.GetGameObject());
  // Puts the icon at x = 0 directly, keeping its height, so the next slide starts from the value
  // that could be mistaken for an unset position.
  rect.SetAnchoredPosition({0.0f, rect.AnchoredPosition().y});
  icon.SetPosition(250.0f);
  RunFor(0.25);
  // A quarter of a second at 500 px/s is 125 px. One frame moves about 8.3 px, so 12 px allows for
  // a step more or less.
  EXPECT_NEAR(icon.PosX(), 125.0f, 12.0f);
  // Turns the icon round halfway. It has to go back from about 125, without first jumping to 250
  // or to its old start, so 0.1 s later it is 50 px lower.
  icon.SetPosition(0.0f);
  const float turn = icon.PosX();
  RunFor(0.1);
  EXPECT_LT(icon.PosX(), turn);
  EXPECT_NEAR(icon.PosX(), turn - 50.0f, 12.0f);
  // About 75 px remain, which take 0.15 s, so the icon has arrived well before this ends.
  RunFor(0.5);
  EXPECT_FLOAT_EQ(icon.PosX(), 0.0f);
  EXPECT_FALSE(icon.IsMoving());
}

// Only the lanes of the field have an icon and a marker.
TEST_F(RacePageTest, LanesOutsideTheFieldAreHidden) {
  StoreRanking({{2, 1, 3}, {1, 2, 3}});
  StoreBets({}, {});
  Stadium stadium = Server().Stadium(1)->StadiumRecord();
  // The record is a local copy, cut to three entrants and stored again before the page is built,
  // replacing the full field from SetUp. The rankings above name just those three lanes.
  stadium.entrants_.resize(3);
  GameDataManager::Instance()->SetStadiumData(stadium);
  ASSERT_NE(MakePage(), nullptr);
  int icons = 0, markers = 0;
  for (auto& icon : page_->_horseIconSubs) icons += icon->GetGameObject().ActiveSelf() ? 1 : 0;
  for (auto& marker : page_->_horseMarkerSubs) markers += marker->GetGameObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(icons, 3);
  EXPECT_EQ(markers, 3);
  GameDataManager::Instance()->SetCurrentRanking(1);
  // Lane 2 drops from first to second here, and its icon has to stay shown after the update.
  EXPECT_EQ(page_->_horseIconSubs[1]->GetGameObject().ActiveSelf(), true);
}

}  // namespace
