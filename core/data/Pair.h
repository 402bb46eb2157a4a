#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

// Element hashes that Pair combines. They are fixed (not std::hash) so that a pair hashes the same on
// every platform and build.
namespace pair_hash {
inline int32_t Of(int16_t value) {
  const uint32_t low = static_cast<uint16_t>(value);
  const uint32_t high = static_cast<uint32_t>(static_cast<int32_t>(value)) << 16;
  return static_cast<int32_t>(low | high);
}
inline int32_t Of(int32_t value) {
  return value;
}
inline int32_t Of(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}
// Both zeros hash alike because they compare equal.
inline int32_t Of(float value) {
  return value == 0.0f ? 0 : std::bit_cast<int32_t>(value);
}
}  // namespace pair_hash

// Two values compared by value; used as a lane-pair dictionary key and as (gold, odds).
template <typename T, typename U>
struct Pair {
  T First{};
  U Second{};

  Pair() = default;
  Pair(T first, U second) : First(first), Second(second) {}

  bool Equals(const Pair& other) const { return First == other.First && Second == other.Second; }
  bool operator==(const Pair& other) const { return Equals(other); }

  // h(First) * -1521134295 + h(Second) + 936306022, wrapping in 32 bits.
  int32_t GetHashCode() const {
    constexpr uint32_t kMultiplier = 2773833001u;  // -1521134295 as unsigned
    constexpr uint32_t kOffset = 936306022u;
    const uint32_t first = static_cast<uint32_t>(pair_hash::Of(First));
    const uint32_t second = static_cast<uint32_t>(pair_hash::Of(Second));
    return static_cast<int32_t>(first * kMultiplier + second + kOffset);
  }
};

// A Quinella or Exacta lane pair, first then second.
using LanePair = Pair<int16_t, int16_t>;
// A gold amount and odds.
using GoldOdds = Pair<int64_t, float>;

template <typename T, typename U>
struct std::hash<Pair<T, U>> {
  std::size_t operator()(const Pair<T, U>& pair) const noexcept {
    return static_cast<std::size_t>(static_cast<uint32_t>(pair.GetHashCode()));
  }
};
