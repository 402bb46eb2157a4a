#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/data/ReplayRecords.h"

// A replay as the race test panel reads it: one Replay record in JSON whose keys are the records' field
// names (frames_, timestamp_, horses_, laneNumber_, position_ {x, y}, gameLuckInvoked_,
// courseLuckInvoked_, records_, record_, payoutRatio_ with win_, shows_, quinella_, exacta_).
std::string ReplayToJson(const Replay& replay);

// Writes "<folder>/Replay/<trackNo>.json" whole or not at all (a temporary file renamed into place).
// False with the reason in `error`.
bool WriteReplayFile(const std::filesystem::path& folder, int32_t trackNo, const Replay& replay,
                     std::string& error);
