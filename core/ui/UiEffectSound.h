#pragma once

#include <cstdint>
#include <functional>
#include <utility>

// The effects that the shared boxes and pagers play, numbered as the sound manager's effects.
enum class UiEffect : int32_t { Click = 0, PageChange = 1 };

// Where the shared widgets send their effect sounds. Silent until the application plugs in the sound
// manager, so the widgets work (and test) without one.
class UiEffectSound {
 public:
  using Player = std::function<void(UiEffect)>;

  UiEffectSound() = delete;

  static void SetPlayer(Player player) { player_ = std::move(player); }
  static void Play(UiEffect effect) {
    if (player_) player_(effect);
  }

 private:
  static inline Player player_;
};
