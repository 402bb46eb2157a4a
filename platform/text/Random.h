#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A seedable random source. The same seed gives the same sequence on every platform (the engine and
// the range reductions are defined exactly), so tests and replays can fix it.
class Random {
 public:
  Random();  // seeded from the system's entropy source
  explicit Random(uint64_t seed);

  // An integer in [minInclusive, maxExclusive), each equally likely; minInclusive when the range is
  // empty (max <= min).
  int32_t RangeInt(int32_t minInclusive, int32_t maxExclusive);
  // A float in [minInclusive, maxInclusive]; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1).
  float Value();

  // A generator for the calling thread, seeded from the system on first use.
  static Random& Shared();

 private:
  std::mt19937_64 engine_;
};

}  // namespace platform
