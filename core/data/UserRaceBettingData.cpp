/*
 * Turns the stakes of a replay record into four lists of bets and answers look-ups on them.
 * SetUserRaceBettingData empties the lists and refills them, through TakeLaneBets for win and show
 * and TakePairBets for quinella and exacta, joining each stake with the odds stored under the same
 * key. The getters scan one list through FindBet, the IsBetting family through HasFirstLane or
 * NamesLane. Before the first fill and after ClearData the getters return null and the tests
 * false.
 */
#include "core/data/UserRaceBettingData.h"

#include <algorithm>
#include <utility>

#include "core/data/Lanes.h"

namespace {
using Bets = UserRaceBettingDataList::Bets;

// Hands the bet itself, not its pointer, to match. The result shares ownership, so a bet already
// handed out stays alive when the lists are cleared.
template <typename Match>
std::shared_ptr<IUserRaceBettingData> FindBet(const Bets& bets, Match match) {
  const auto found = std::find_if(bets.begin(), bets.end(), [&](const auto& bet) { return match(*bet); });
  return found == bets.end() ? nullptr : *found;
}

// Meant for the pair lists: a lane bet stores 0 as its second number, so on a lane list the number
// 0 would match every bet.
bool NamesLane(const Bets& bets, int32_t number) {
  return std::any_of(bets.begin(), bets.end(), [number](const auto& bet) {
    return bet->firstNumber_ == number || bet->secondNumber_ == number;
  });
}

bool HasFirstLane(const Bets& bets, int32_t number) {
  return std::any_of(bets.begin(), bets.end(),
                     [number](const auto& bet) { return bet->firstNumber_ == number; });
}

// A look-up without an entry arrives here as null and counts as odds of 0, so the stake is still
// listed.
float OddsOf(const GoldOdds* ratio) {
  return ratio == nullptr ? 0.0f : ratio->Second;
}

void TakeLaneBets(const platform::OrderedMap<int16_t, int64_t>& stakes,
                  const platform::OrderedMap<int16_t, GoldOdds>& ratios, BettingTypeEnum type, Bets& bets) {
  for (const auto& [lane, gold] : stakes) {
    if (!IsValidLane(lane)) continue;
    bets.push_back(
        std::make_shared<UserRaceBettingData>(type, lane, int16_t{0}, gold, OddsOf(ratios.Find(lane))));
  }
}

void TakePairBets(const platform::OrderedMap<LanePair, int64_t>& stakes,
                  const platform::OrderedMap<LanePair, GoldOdds>& ratios, BettingTypeEnum type, Bets& bets) {
  for (const auto& [pair, gold] : stakes) {
    // One lane out of range drops the whole pair: a stake on 3 and 13 gives no bet at all.
    if (!IsValidLane(pair.First) || !IsValidLane(pair.Second)) continue;
    bets.push_back(std::make_shared<UserRaceBettingData>(type, pair.First, pair.Second, gold,
                                                         OddsOf(ratios.Find(pair))));
  }
}
}  // namespace

std::shared_ptr<IUserRaceBettingData> UserRaceBettingDataList::GetWinRaceBetting(int32_t number) const {
  return FindBet(_winBettingDataList, [number](const auto& bet) { return bet.firstNumber_ == number; });
}

std::shared_ptr<IUserRaceBettingData> UserRaceBettingDataList::GetShowRaceBetting(int32_t number) const {
  return FindBet(_showBettingDataList, [number](const auto& bet) { return bet.firstNumber_ == number; });
}

// The order of the arguments does not matter: a call with 7 and 3 is swapped to 3 and 7 and finds
// the bet stored that way.
std::shared_ptr<IUserRaceBettingData> UserRaceBettingDataList::GetQuinRaceBetting(
    int32_t firstNumber, int32_t secondNumber) const {
  // The server keys Quinella pairs with the smaller lane first.
  if (secondNumber < firstNumber) std::swap(firstNumber, secondNumber);
  return FindBet(_quinBettingDataList, [=](const auto& bet) {
    return bet.firstNumber_ == firstNumber && bet.secondNumber_ == secondNumber;
  });
}

// Here the order counts and nothing is swapped: 7 then 3 is a different bet from 3 then 7.
std::shared_ptr<IUserRaceBettingData> UserRaceBettingDataList::GetExactRaceBetting(
    int32_t firstNumber, int32_t secondNumber) const {
  return FindBet(_exactBettingDataList, [=](const auto& bet) {
    return bet.firstNumber_ == firstNumber && bet.secondNumber_ == secondNumber;
  });
}

bool UserRaceBettingDataList::IsBetting(int32_t number) const {
  return IsBettingWin(number) || IsBettingShow(number) || IsBettingQuin(number) || IsBettingExact(number);
}

bool UserRaceBettingDataList::IsBettingWin(int32_t number) const {
  return HasFirstLane(_winBettingDataList, number);
}

bool UserRaceBettingDataList::IsBettingShow(int32_t number) const {
  return HasFirstLane(_showBettingDataList, number);
}

bool UserRaceBettingDataList::IsBettingQuin(int32_t number) const {
  return NamesLane(_quinBettingDataList, number);
}

bool UserRaceBettingDataList::IsBettingExact(int32_t number) const {
  return NamesLane(_exactBettingDataList, number);
}

void UserRaceBettingDataList::SetUserRaceBettingData(const RepalyBettingData& replayBetting) {
  // Without this a second call would append to the old bets, and the look-ups, which take the
  // first match, would go on returning those.
  ClearData();
  TakeLaneBets(replayBetting.goldWin_, replayBetting.winPayoutRatio_, BettingTypeEnum::WIN,
               _winBettingDataList);
  TakeLaneBets(replayBetting.goldShow_, replayBetting.showsPayoutRatio_, BettingTypeEnum::SHOW,
               _showBettingDataList);
  TakePairBets(replayBetting.goldQunella_, replayBetting.quinellaPayoutRatio_, BettingTypeEnum::QUINELLA,
               _quinBettingDataList);
  TakePairBets(replayBetting.goldExacta_, replayBetting.exactaPayoutRatio_, BettingTypeEnum::EXACTA,
               _exactBettingDataList);
}

void UserRaceBettingDataList::ClearData() {
  _winBettingDataList.clear();
  _showBettingDataList.clear();
  _quinBettingDataList.clear();
  _exactBettingDataList.clear();
}
