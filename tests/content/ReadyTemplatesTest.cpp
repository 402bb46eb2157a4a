/*
 * Checks the betting, odds and horse list templates of "readyui", and the paddock data in the map
 * bundles of the stadiums. The page tests place a copy and then compare counts and object names
 * with lane numbers, because the lists are read by position and a swapped entry would otherwise go
 * unnoticed. The last test needs no scene and opens the bundles directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/GameTypes.h"
#include "core/ui/AScrollController.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Ui.h"
#include "ready/BettingBoxSubscriber.h"
#include "ready/BettingStatusSubscriber.h"
#include "ready/BettingSubscriber.h"
#include "ready/ExactToggle.h"
#include "ready/HorseInfoListSubscriber.h"
#include "ready/PaddockAsset.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::ContentTest;

// Pads to two digits to match the object names: 7 gives "07" and 12 gives "12". The callers pass 1
// to 12.
std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A null root counts as 0, so a reference that is not set shows up as a wrong count and not as a
// crash.
template <typename T>
size_t CountUnder(const platform::Transform* root) {
  return root != nullptr ? root->GetGameObject().GetComponentsInChildren<T>(true).size() : 0;
}

// Twelve of everything in lane order, so that index = lane - 1 holds, and a pool of ticket lines.
TEST_F(ContentTest, TheBettingPageHasTwelveLanesOfEveryChoiceInLaneOrder) {
  platform::GameObject* page = PlaceUnderCanvas("readyui", "BettingPage");
  ASSERT_NE(page, nullptr);
  auto* sub = page->GetComponent<BettingSubscriber>();
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->_winOddsTexts.size(), 12u);
  ASSERT_EQ(sub->_showOddsTexts.size(), 12u);
  ASSERT_EQ(sub->_winButtons.size(), 12u);
  ASSERT_EQ(sub->_showButtons.size(), 12u);
  for (int lane = 1; lane <= 12; ++lane) {
    const auto at = static_cast<size_t>(lane - 1);
    // These references are dereferenced in the next lines, so a missing one has to end the test
    // here.
    ASSERT_TRUE(sub->_winButtons[at] && sub->_showButtons[at] && sub->_winOddsTexts[at]) << lane;
    // The button's parent carries the lane number: lane 3 is index 2 and must lie under "Lane03".
    // A swap of two buttons keeps the size at 12 and is caught only by this name.
    EXPECT_EQ(sub->_winButtons[at]->GetTransform().Parent()->GetGameObject().Name(), "Lane" + Two(lane));
    EXPECT_EQ(sub->_showButtons[at]->GetTransform().Parent()->GetGameObject().Name(), "Lane" + Two(lane));
    EXPECT_TRUE(sub->_winOddsTexts[at]->GetTransform().IsChildOf(sub->_winButtons[at]->GetTransform()));
  }
  EXPECT_EQ(CountUnder<platform::ui::Toggle>(sub->_quinRoot.Get()), 12u);
  EXPECT_EQ(CountUnder<ExactToggle>(sub->_exactFirstRoot.Get()), 12u);
  EXPECT_EQ(CountUnder<ExactToggle>(sub->_exactSecondRoot.Get()), 12u);
  const auto quin = sub->_quinRoot->GetGameObject().GetComponentsInChildren<platform::ui::Toggle>(true);
  // The order in which the search returns the toggles must be the lane order, from "Quin01" at
  // index 0 to "Quin12" at index 11.
  for (size_t i = 0; i < quin.size(); ++i) EXPECT_EQ(quin[i]->Name(), "Quin" + Two(static_cast<int>(i) + 1));
  ASSERT_TRUE(sub->_scrollCtrl && sub->_scrollCtrl->Content());
  EXPECT_EQ(CountUnder<BettingBoxSubscriber>(&sub->_scrollCtrl->Content()->GetTransform()), 8u);
  EXPECT_TRUE(sub->_quinButton && sub->_exactButton && sub->_bettingGoldText);
}

TEST_F(ContentTest, TheOddsBoardHas156CellsWithThePairsInGridOrder) {
  platform::GameObject* page = PlaceUnderCanvas("readyui", "BettingStatusPage");
  ASSERT_NE(page, nullptr);
  auto* board = page->GetComponent<BettingStatusSubscriber>();
  ASSERT_NE(board, nullptr);
  const auto cells = [](const platform::Weak<platform::GameObject>& root) {
    return root->GetComponentsInChildren<BettingStatusElementSubscriber>(true);
  };
  EXPECT_EQ(cells(board->_winRootObject).size(), 12u);
  EXPECT_EQ(cells(board->_showRootObject).size(), 12u);
  const auto grid = cells(board->_quinExactRootObject);
  // Each of 12 lanes pairs with the 11 others, which gives 132 cells; the 12 win and 12 show cells
  // make up the 156. The size is asserted because the loop below indexes the grid without a
  // further check.
  ASSERT_EQ(grid.size(), 132u);
  // Second lane outer, first lane inner, skipping a lane paired with itself.
  size_t k = 0;
  for (int second = 1; second <= 12; ++second) {
    for (int first = 1; first <= 12; ++first) {
      if (first == second) continue;
      // The index moves on only for a real pair, so it stays in step with the grid. The name puts
      // the second lane first: index 0 is "Pair0102", and after 11 cells index 11 is "Pair0201".
      EXPECT_EQ(grid[k++]->Name(), "Pair" + Two(second) + Two(first));
    }
  }
  EXPECT_TRUE(board->_contentTrans && board->_hideTrans);
}

TEST_F(ContentTest, TheHorseListHasTwelveRows) {
  platform::GameObject* page = PlaceUnderCanvas("readyui", "HorseListPage");
  ASSERT_NE(page, nullptr);
  auto* list = page->GetComponent<HorseInfoListSubscriber>();
  ASSERT_NE(list, nullptr);
  const auto rows = page->GetComponentsInChildren<HorseInfoSubscriber>(true);
  ASSERT_EQ(rows.size(), 12u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->Name(), "Row" + Two(static_cast<int>(i) + 1));
    EXPECT_TRUE(rows[i]->_horseNameText && rows[i]->_horseGradeImage && rows[i]->_showWinningRateText) << i;
  }
  EXPECT_EQ(list->_gradeTextures.size(), 5u);
}

// Every stadium's map bundle holds the paddock loop the page walks and the minimap picture it shows.
TEST(ReadyContent, EveryStadiumHasItsPaddockLoopAndMinimap) {
  // This test does not use the fixture, so it registers the types itself, before a bundle is
  // opened and a PaddockAsset is loaded by its type.
  RegisterGameTypes();
  for (const char* scene : {"Stadium_01", "Stadium_02", "Stadium_03"}) {
    std::string lower = scene;
    // The bundle name is lower case while the assets inside keep their capitals: "map/stadium_01"
    // holds "Stadium_01_Paddock". The cast to unsigned char is needed because tolower is undefined
    // for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto path = platform::BundlePath(GALLOP_BUNDLE_DIR, "map/" + lower);
    ASSERT_TRUE(path) << scene;
    auto bundle = platform::Bundle::OpenFile(*path);
    ASSERT_TRUE(bundle) << bundle.Error();
    auto loop = (*bundle)->LoadAsset<PaddockAsset>(std::string(scene) + "_Paddock");
    ASSERT_TRUE(loop) << loop.Error();
    // The count is asserted before the ends are compared, since back and front are undefined on an
    // empty vector.
    ASSERT_EQ((*loop)->TrackPoints.size(), PaddockAsset::kPointCount) << scene;
    // The loop closes: its last point is its first.
    EXPECT_EQ((*loop)->TrackPoints.back().Position, (*loop)->TrackPoints.front().Position) << scene;
    // Loading it as the base Asset asks only that the picture is there, whatever its exact type.
    EXPECT_TRUE((*bundle)->LoadAsset<platform::Asset>(std::string(scene) + "_Minimap_Paddock")) << scene;
  }
}

}  // namespace
