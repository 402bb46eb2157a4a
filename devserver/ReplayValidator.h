#pragma once

#include <string>
#include <vector>

#include "core/data/ReplayRecords.h"
#include "core/util/TrackLine.h"
#include "devserver/BettingPools.h"

struct ReplayRules {
  const TrackLine* line = nullptr;
  float startPosSpace = 2.0f;
  float horseSpace = 1.5f;
  int16_t laneCount = 0;
  const BettingPools* pools = nullptr;  // null: the payout ratios are not checked
};

// What a replay must satisfy to be played: frames 0.5 s apart from 0; every lane 1..N once per frame;
// frame 0 at the gate stalls; every position beside the key line within the lanes' width; the running
// order led by the finished runners in record order and otherwise by progress along the line; at
// least three records, one per lane, ascending; frames lasting 2 s past the third record; payout
// ratios equal to the pools' odds. Answers one line per fault; empty when the replay is sound.
std::vector<std::string> ValidateReplay(const Replay& replay, const ReplayRules& rules);
