#pragma once

#include <cstdint>

#include "core/data/ReplayRecords.h"

// Whether the race scene can play a replay whose race has laneSlots runners: at least two frames and
// three records, every frame holding each of the lanes 1..N exactly once (N no more than the slots),
// and every record naming one of those lanes.
bool IsPlayableReplay(const Replay& replay, int32_t laneSlots);
