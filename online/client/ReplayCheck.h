#pragma once

#include <cstdint>

#include "core/data/ReplayRecords.h"

// Whether the race scene can play a replay whose race has laneSlots runners: at least two frames and
// three records, every frame holding each of the lanes 1..N exactly once (N no more than the slots),
// every record naming one of those lanes; frame times finite and rising, record times finite and never
// falling (both within a day), positions finite and within 100 km of the origin.
bool IsPlayableReplay(const Replay& replay, int32_t laneSlots);
