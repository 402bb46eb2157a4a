#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/TrackPointInfo.h"

// The key points of a track asset's text ("{n}_Track", a TrackPointInfoAsset; label names it in
// messages). nullopt with a "label:line:" reason when the text is no such asset or its points make no
// path.
std::optional<std::vector<TrackPointInfo>> ParseTrackAsset(std::string_view text, const std::string& label,
                                                           std::string& error);
// Reads the track content "<contentFolder>/track/<n>/<n>_Track.asset.json".
std::optional<std::vector<TrackPointInfo>> LoadTrackAsset(const std::filesystem::path& contentFolder,
                                                          int32_t trackNo, std::string& error);
