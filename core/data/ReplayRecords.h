#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "core/data/Pair.h"
#include "platform/text/OrderedMap.h"

// One runner in one frame. The position lies on the track plane: x is world x, y is world z.
struct Horse {
  int16_t laneNumber_ = 0;
  glm::vec2 position_{0.0f, 0.0f};
  bool gameLuckInvoked_ = false;
  bool courseLuckInvoked_ = false;
};

// One frame: seconds since the start and every runner in running order, leader first.
struct Frame {
  float timestamp_ = 0.0f;
  std::vector<Horse> horses_;
};

// One finishing record: lane and finishing time in seconds.
struct Record {
  int16_t laneNumber_ = 0;
  float record_ = 0.0f;
};

// A race's payout ratios; Show has one ratio per paying place in place order.
struct PayoutRatio {
  float win_ = 0.0f;
  std::vector<float> shows_;
  float quinella_ = 0.0f;
  float exacta_ = 0.0f;
};

// A raced race: frames in time order, records in finishing order, payout ratios.
struct Replay {
  std::vector<Frame> frames_;
  std::vector<Record> records_;
  PayoutRatio payoutRatio_;
};

// The player's bets on the replayed race with their final odds. Each ratio value is (gold amount,
// odds); the gold amount is carried for the wire and not used. Iteration follows the order on the wire.
// "Repaly" is kept on purpose: the wire's record table (online/protocol/messages.txt) spells it so.
struct RepalyBettingData {
  platform::OrderedMap<int16_t, GoldOdds> winPayoutRatio_;
  platform::OrderedMap<int16_t, GoldOdds> showsPayoutRatio_;
  platform::OrderedMap<LanePair, GoldOdds> quinellaPayoutRatio_;
  platform::OrderedMap<LanePair, GoldOdds> exactaPayoutRatio_;
  platform::OrderedMap<int16_t, int64_t> goldWin_;
  platform::OrderedMap<int16_t, int64_t> goldShow_;
  platform::OrderedMap<LanePair, int64_t> goldQunella_;
  platform::OrderedMap<LanePair, int64_t> goldExacta_;
};
