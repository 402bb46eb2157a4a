#pragma once

#include <cstdint>
#include <vector>

#include "core/data/Pair.h"
#include "platform/text/OrderedMap.h"

// One bet: sent in the bet request, received as the list of the player's bets in a stadium.
struct Betting {
  int16_t type_ = 0;              // a BettingTypeEnum value
  std::vector<int16_t> laneNos_;  // one lane for Win and Show; first then second for Quinella and Exacta
  int64_t bet_ = 0;               // the stake in gold
};

// The pool of one bet type: its total and, per lane or lane pair, (gold amount, odds). The gold amount
// is carried for the wire and not used. Iteration follows the order on the wire.
template <typename T>
struct AccountMapT {
  int64_t total_ = 0;
  platform::OrderedMap<T, GoldOdds> accounts_;
};

struct WinAccountMap : AccountMapT<int16_t> {};        // keyed by lane
struct ShowAccountMap : AccountMapT<int16_t> {};       // keyed by lane
struct QuinellaAccountMap : AccountMapT<LanePair> {};  // keyed by lane pair
struct ExactaAccountMap : AccountMapT<LanePair> {};    // keyed by lane pair, first then second
