#pragma once

#include <cstdint>
#include <vector>

// What a clip's samples say, decoded as the game's backends decode them (16-bit PCM WAV, OGG Vorbis
// through stb_vorbis): its sample rate and its loudest sample, 0 to 1. A file that does not decode has
// rate 0 and peak -1.
struct ClipLevel {
  int sampleRate = 0;
  float peak = -1.0f;
};

ClipLevel MeasureClip(const std::vector<std::uint8_t>& encoded);
