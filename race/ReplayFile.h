#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/data/ReplayRecords.h"

// A stored replay as the race test panel reads it: one Replay record in JSON whose keys are the
// records' field names. Every key must be there with a value of its kind; a lane outside a 16-bit
// number is refused. False with the reason in `error`, leaving `replay` as it was.
bool ParseReplayJson(std::string_view text, Replay& replay, std::string& error);

// "<dataFolder>/Replay/<trackNo>.json".
std::filesystem::path ReplayFilePath(const std::filesystem::path& dataFolder, int32_t trackNo);
