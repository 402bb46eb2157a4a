/*
 * Checks what the result pop-up writes for given bets, finishing order and odds, without signing
 * in or running a race. Prepare puts a made-up stadium, replay and bets into the shared
 * GameDataManager, and the pop-up made from its bundle afterwards is read back label by label. The
 * data therefore has to be in place before the pop-up is instantiated. Since GameDataManager
 * outlives a single case, each test sets the data it depends on, and the table-driven test clears
 * the scene between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/GameDataManager.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "platform/engine/GameObject.h"
#include "race/ResultSubscriber.h"
#include "tests/support/SceneFixture.h"

namespace {

// Object names under the pop-up's Panel, in the order in which ResultCase lists its expected rows.
// Show1 to Show3 are the horses that came first to third.
constexpr const char* kRows[] = {"Win", "Show1", "Show2", "Show3", "Quinella", "Exacta"};

// One bet of a case, which Prepare turns into a Betting. The order of the lanes matters: {6, 2}
// and {2, 6} are different tickets.
struct Ticket {
  BettingTypeEnum type;
  std::vector<int16_t> lanes;
  int64_t stake;
};

// Eight runners (lane k runs horse k) finishing 6, 2, 1 unless a case says otherwise.
struct ResultCase {
  const char* name;
  std::vector<Ticket> tickets;
  // Per row "lanes | odds text | payout text", and "fail" when the row's fail mark shows.
  std::vector<std::string> rows;
  // Expected in both the Main and the Total amount, as the bonus is 0 in these cases. Thousands
  // are separated by commas.
  std::string total;
  // Whether the pop-up brings up ResultEffect, which the cases expect exactly when the total is
  // above zero.
  bool effect;
  // Lanes in finishing order. A list of two leaves the replay without a third record.
  std::vector<int16_t> finish = {6, 2, 1};
  // Odds for Win, then Show by finishing place, then Quinella and Exacta.
  PayoutRatio ratios = {1.5f, {1.2f, 2.5f, 3.0f}, 4.0f, 7.5f};
};

class ResultPopupTest : public SceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartServer());
    // Needed by the podium test, which looks up horse names in the tables.
    TableManager::Instance()->LoadTable();
  }

  static void Prepare(const ResultCase& c) {
    GameDataManager& data = *GameDataManager::Instance();
    Stadium stadium;
    stadium.stadiumNo_ = 1;
    stadium.trackNo_ = 1;
    // Lane, horse and entrant share one number, so a test can use a finishing lane directly as a
    // horse number.
    for (int16_t lane = 1; lane <= 8; ++lane)
      stadium.entrants_.push_back(Entrant{lane, lane, lane, {}, {}, {}, {}});
    data.SetStadiumData(stadium);
    Replay replay;
    float time = 60.0f;
    // The time grows before it is stored, so three finishers get 60.5, 61.0 and 61.5 seconds.
    for (int16_t lane : c.finish) replay.records_.push_back(Record{lane, time += 0.5f});
    replay.payoutRatio_ = c.ratios;
    data.SetRecord(replay);
    std::vector<Betting> bettings;
    for (const Ticket& t : c.tickets)
      bettings.push_back(Betting{static_cast<int16_t>(t.type), t.lanes, t.stake});
    // Set even when the case has no tickets, so that the bets of the case before do not count
    // again.
    data.SetUserBettingData(bettings);
  }

  // Joins a row's labels into one line to compare, such as "2-6 | 4 x 1000 | 4,000". Two-horse
  // rows have two lane labels, the others one.
  std::string Row(const std::string& row) const {
    const std::string base = "ResultPopup/Panel/" + row + "/";
    std::string lanes = row == "Quinella" || row == "Exacta"
                            ? TextAt(base + "First/Number") + "-" + TextAt(base + "Second/Number")
                            : TextAt(base + "Lane/Number");
    std::string line = lanes + " | " + TextAt(base + "Odds") + " | " + TextAt(base + "Payout");
    if (IsActive(base + "Fail")) line += " fail";
    return line;
  }
};

TEST_F(ResultPopupTest, RowsPayWhatThePlacedTicketsWon) {
  using B = BettingTypeEnum;
  // Stakes on the same result add up and the product is cut: 333 x 1.5 = 499.5 shows 499. A
  // Quinella counts with its smaller lane first, so {2, 6} at 1000 pays 4,000 while {6, 2} at 50
  // adds nothing; with an Exacta of 100 x 7.5 = 750 the total is 4,750. Six rows of about 9.0E+18
  // each fit in 64 bits but their sum does not, so the total stays at 9,223,372,036,854,775,807.
  // At odds of 1E+30 a single row is already too large and pays 0.
  const std::vector<ResultCase> cases = {
      {"no tickets",
       {},
       {"6 | 1.5 x 0 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 0 | 0 fail", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 0 | 0 fail"},
       "0",
       false},
      {"exacta in reverse order pays nothing, in order it pays",
       {{B::EXACTA, {2, 6}, 100}},
       {"6 | 1.5 x 0 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 0 | 0 fail", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 0 | 0 fail"},
       "0",
       false},
      {"exacta in finishing order, quinella with the smaller lane first",
       {{B::EXACTA, {6, 2}, 100}, {B::QUINELLA, {2, 6}, 1000}, {B::QUINELLA, {6, 2}, 50}},
       {"6 | 1.5 x 0 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 0 | 0 fail", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 1000 | 4,000", "6-2 | 7.5 x 100 | 750"},
       "4,750",
       true},
      {"two Show tickets on the second add into one row; unplaced lanes add nothing",
       {{B::SHOW, {2}, 100}, {B::SHOW, {2}, 200}, {B::SHOW, {5}, 900}, {B::WIN, {2}, 900}},
       {"6 | 1.5 x 0 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 300 | 750", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 0 | 0 fail"},
       "750",
       true},
      {"the payout is cut towards zero",
       {{B::WIN, {6}, 333}},
       {"6 | 1.5 x 333 | 499", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 0 | 0 fail", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 0 | 0 fail"},
       "499",
       true},
      {"a short shows list and a missing third record count as nothing",
       {{B::SHOW, {2}, 100}, {B::SHOW, {1}, 100}},
       {"6 | 1.5 x 0 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 0 x 100 | 0 fail", " | 0 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 0 | 0 fail"},
       "0",
       false,
       {6, 2},
       {1.5f, {1.2f}, 4.0f, 7.5f}},
      {"every row near the top of a 64-bit amount: the total holds at the largest one",
       {{B::WIN, {6}, 100},
        {B::SHOW, {6}, 100},
        {B::SHOW, {2}, 100},
        {B::SHOW, {1}, 100},
        {B::QUINELLA, {2, 6}, 100},
        {B::EXACTA, {6, 2}, 100}},
       {"6 | 9E+16 x 100 | 9,000,000,202,358,128,640", "6 | 9E+16 x 100 | 9,000,000,202,358,128,640",
        "2 | 9E+16 x 100 | 9,000,000,202,358,128,640", "1 | 9E+16 x 100 | 9,000,000,202,358,128,640",
        "2-6 | 9E+16 x 100 | 9,000,000,202,358,128,640", "6-2 | 9E+16 x 100 | 9,000,000,202,358,128,640"},
       "9,223,372,036,854,775,807",
       true,
       {6, 2, 1},
       {9e16f, {9e16f, 9e16f, 9e16f}, 9e16f, 9e16f}},
      {"a row too large to hold pays nothing; the others still add up",
       {{B::WIN, {6}, 100}, {B::EXACTA, {6, 2}, 100}},
       {"6 | 1E+30 x 100 | 0 fail", "6 | 1.2 x 0 | 0 fail", "2 | 2.5 x 0 | 0 fail", "1 | 3 x 0 | 0 fail",
        "2-6 | 4 x 0 | 0 fail", "6-2 | 7.5 x 100 | 750"},
       "750",
       true,
       {6, 2, 1},
       {1e30f, {1.2f, 2.5f, 3.0f}, 4.0f, 7.5f}},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "ResultPopup");
    ASSERT_TRUE(made) << made.Error();
    std::vector<std::string> rows;
    // Read with no frame in between: the labels must be filled by the time the instantiation
    // returns.
    for (const char* row : kRows) rows.push_back(Row(row));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(TextAt("ResultPopup/Panel/Totals/Main/Amount"), c.total);
    EXPECT_EQ(TextAt("ResultPopup/Panel/Totals/Bonus/Amount"), "0");
    EXPECT_EQ(TextAt("ResultPopup/Panel/Totals/Total/Amount"), c.total);
    EXPECT_EQ(Find("ResultEffect") != nullptr, c.effect);
    // The next case finds its objects by the same names, so a pop-up or effect left behind could
    // be read in place of the new one.
    Engine().Destroy(*made);
    if (platform::GameObject* effect = Find("ResultEffect")) Engine().Destroy(effect);
    Frame();
  }
}

TEST_F(ResultPopupTest, PodiumNamesTheFirstThreeWithTheirCloths) {
  Prepare({"podium", {}, {}, "0", false, {6, 2, 1}});
  auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "ResultPopup");
  ASSERT_TRUE(made) << made.Error();
  const std::vector<int16_t> lanes = {6, 2, 1};
  for (std::size_t k = 0; k < lanes.size(); ++k) {
    const std::string place = "ResultPopup/Panel/Place" + std::to_string(k + 1) + "/";
    EXPECT_EQ(TextAt(place + "Cloth/Lane"), "No." + std::to_string(lanes[k]));
    // Works with a lane number because Prepare gives lane k horse k.
    auto horse = TableManager::Instance()->GetHorseData(lanes[k]);
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(TextAt(place + "Name"), horse->HorseName());
    const auto* grade = Find(place + "Grade")->GetComponent<platform::ui::RawImage>();
    EXPECT_NE(grade->GetTexture(), nullptr);
    // Entrants are indexed from 0, lanes from 1: lane 6 is entrant 5.
    auto entrant = GameDataManager::Instance()->CurrentStadiumData().GetEntrantData(lanes[k] - 1);
    const platform::Color cloth = Find(place + "Cloth")->GetComponent<platform::ui::Image>()->GetColor();
    EXPECT_FLOAT_EQ(cloth.r, entrant->FabricColor().r);
    EXPECT_FLOAT_EQ(cloth.g, entrant->FabricColor().g);
    // Lane 1's white cloth and lane 2's black one both keep their number legible.
    const platform::Color number = Find(place + "Cloth/Lane")->GetComponent<platform::ui::Text>()->GetColor();
    // Perceived brightness, from 0 for black to 1 for white. A black number on white cloth differs
    // by 1, while a number in the cloth's own colour differs by 0 and fails.
    const auto light = [](const platform::Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
    EXPECT_GT(std::abs(light(number) - light(cloth)), 0.5f) << "lane " << lanes[k];
  }
}

// With an empty stadium the pop-up must still be made, but its labels stay blank. That differs
// from a race without tickets, where the odds read "1.5 x 0".
TEST_F(ResultPopupTest, WithoutEntrantsNothingIsFilled) {
  GameDataManager::Instance()->SetStadiumData(Stadium{});
  auto made = AssetBundleLoader::InstantiateAssetBundle("raceui", "ResultPopup");
  ASSERT_TRUE(made) << made.Error();
  EXPECT_EQ(TextAt("ResultPopup/Panel/Place1/Cloth/Lane"), "");
  EXPECT_EQ(TextAt("ResultPopup/Panel/Win/Odds"), "");
  EXPECT_EQ(Find("ResultEffect"), nullptr);
}

}  // namespace
