/*
 * Judges an arriving bet by the context and the stadium's row, changing neither; taking the stake
 * is left to the caller.
 */
#include "devserver/BetRules.h"

namespace {
bool ValidLane(int16_t lane, int16_t laneCount) {
  return lane >= 1 && lane <= laneCount;
}
}  // namespace

ErrorCode CheckBet(const BetContext& context, const Betting& betting) {
  if (context.state != State::BETTING) return ErrorCode::NOT_IN_BETTING_STATE;
  if (context.stadium == nullptr || !IsKnownBettingType(betting.type_)) return ErrorCode::BAD_REQUEST;
  auto type = static_cast<BettingTypeEnum>(betting.type_);
  bool single = type == BettingTypeEnum::WIN || type == BettingTypeEnum::SHOW;
  const auto& lanes = betting.laneNos_;
  // The count is settled first because the checks below read lanes[1] for pair bets.
  if (lanes.size() != (single ? 1u : 2u)) return ErrorCode::BAD_REQUEST;
  for (int16_t lane : lanes) {
    if (!ValidLane(lane, context.laneCount)) return ErrorCode::BAD_REQUEST;
  }
  if (!single && lanes[0] == lanes[1]) return ErrorCode::BAD_REQUEST;
  const IStadiumProperty& row = *context.stadium;
  int64_t stake = betting.bet_;
  if (stake <= 0 || stake < row.MinBetCoin() || stake > row.MaxBetCoinAccount())
    return ErrorCode::BAD_REQUEST;
  // Steps count from the minimum: with minimum 100 and unit 50, 250 passes (150 % 50 = 0) and 270
  // does not. A unit of 0 or less skips the step check.
  if (row.Unit() > 0 && (stake - row.MinBetCoin()) % row.Unit() != 0) return ErrorCode::BAD_REQUEST;
  if (context.placedThisRace + stake > row.MaxBetCoinTotal()) return ErrorCode::OVER_MAXBET_COINTOTAL;
  if (stake > context.gold) return ErrorCode::NOT_ENOUGH_GOLD;
  return ErrorCode::OK;
}
