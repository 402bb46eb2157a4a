/*
 * Routes each call to one of the four odds tables, or to all of them, so that a caller need not
 * know which bet types are kept by lane and which by pair. Odds and own stakes are reset
 * separately, and neither reset touches a table's totalGold_ or calls the betting subscriber.
 */
#include "core/data/OddsData.h"

void OddsData::InitOdds() {
  _winOddsData.InitOdds();
  _showOddsData.InitOdds();
  _quinellaOddsData.InitOdds();
  _exactaOddsData.InitOdds();
}

void OddsData::InitGold() {
  _winOddsData.InitGold();
  _showOddsData.InitGold();
  _quinellaOddsData.InitGold();
  _exactaOddsData.InitGold();
}

float OddsData::CurrentOdds(BettingTypeEnum type, int16_t firstNumber, int16_t secondNumber) const {
  switch (type) {
    case BettingTypeEnum::WIN:
      return _winOddsData.GetOdds(firstNumber);
    case BettingTypeEnum::SHOW:
      return _showOddsData.GetOdds(firstNumber);
    case BettingTypeEnum::QUINELLA:
      return _quinellaOddsData.GetOdds(firstNumber, secondNumber);
    case BettingTypeEnum::EXACTA:
      return _exactaOddsData.GetOdds(firstNumber, secondNumber);
  }
  return 0.0f;
}

bool OddsData::AddOwnStake(BettingTypeEnum type, int16_t firstNumber, int16_t secondNumber, int64_t gold) {
  switch (type) {
    case BettingTypeEnum::WIN:
      return _winOddsData.AddGold(firstNumber, gold);
    case BettingTypeEnum::SHOW:
      return _showOddsData.AddGold(firstNumber, gold);
    case BettingTypeEnum::QUINELLA:
      // The pair is stored in the order given: (2, 5) adds to golds_[1][4] and (5, 2) to
      // golds_[4][1].
      return _quinellaOddsData.AddGold(firstNumber, secondNumber, gold);
    case BettingTypeEnum::EXACTA:
      return _exactaOddsData.AddGold(firstNumber, secondNumber, gold);
  }
  return false;
}
