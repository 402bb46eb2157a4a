#pragma once

#include <cstdint>
#include <vector>

#include "core/data/ReplayRecords.h"
#include "core/util/TrackLine.h"
#include "devserver/GameTables.h"

struct RaceRunner {
  int16_t lane = 0;
  HorseProperty horse;
  JockeyProperty jockey;
};

struct RaceSetup {
  const TrackLine* line = nullptr;
  float startPosSpace = 2.0f;
  float horseSpace = 1.5f;
  std::vector<RaceRunner> runners;  // lanes 1..N
  uint64_t seed = 1;
};

inline constexpr float kFrameSpacing = 0.5f;

// Runs every runner along the key line at its lane's offset (lane k starts at P0 + s * (startPosSpace +
// horseSpace * (k - 1))) and records a frame every 0.5 s from 0, every lane in running order, until
// every runner has crossed the finish at the end of the line and at least 2 s after the third. Records
// are the finish crossings in placing order; the payout ratios are left to the pools.
Replay SimulateRace(const RaceSetup& setup);

// The lateral offset of a lane at the gate.
inline float LaneOffset(float startPosSpace, float horseSpace, int16_t lane) {
  return startPosSpace + horseSpace * static_cast<float>(lane - 1);
}
