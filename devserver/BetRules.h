#pragma once

#include <cstdint>

#include "core/data/BettingRecords.h"
#include "core/data/GameEnums.h"
#include "core/tables/PropertyInterfaces.h"

// What the server knows when a bet arrives.
struct BetContext {
  State state = State::IDLE;
  int64_t gold = 0;            // the player's gold now (placed stakes already taken)
  int64_t placedThisRace = 0;  // the player's stakes on this race so far
  int16_t laneCount = 0;       // entrants on lanes 1..laneCount
  const IStadiumProperty* stadium = nullptr;
};

// The checks of a bet, first failing rule wins: not betting (NOT_IN_BETTING_STATE); a malformed bet:
// unknown type, wrong lane count, a lane outside 1..laneCount, two equal lanes, a stake outside
// [minBetCoin, maxBetCoinAccount] or off the unit steps from minBetCoin (BAD_REQUEST); the race total
// over maxBetCoinTotal (OVER_MAXBET_COINTOTAL); more than the player's gold (NOT_ENOUGH_GOLD).
ErrorCode CheckBet(const BetContext& context, const Betting& betting);
