#pragma once

#include <cstdint>

// The music pieces, by their position in the sound manager's music clips.
enum class BGMEnum : int32_t { Title = 0, Lobby = 1, Result = 2 };

// The one-shot effects, by their position in the sound manager's effect clips.
enum class EffectEnum : int32_t {
  Click = 0,
  PageChange = 1,
  Betting = 2,
  Reward = 3,
  GateOpen = 4,
  Coin = 5,
  CountDown = 6,
};
