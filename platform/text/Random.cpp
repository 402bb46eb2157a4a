#include "platform/text/Random.h"

namespace platform {

Random::Random() : engine_((uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()) {}

Random::Random(uint64_t seed) : engine_(seed) {}

int32_t Random::RangeInt(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint64_t>(int64_t{maxExclusive} - int64_t{minInclusive});
  // Rejection keeps every value equally likely: drop draws from the incomplete last block.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int32_t>(int64_t{minInclusive} + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly.
  return static_cast<float>(engine_() >> 40) * 0x1.0p-24f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const auto unit = static_cast<float>(static_cast<double>(engine_() >> 40) / static_cast<double>(0xFFFFFF));
  return minInclusive + (maxInclusive - minInclusive) * unit;
}

Random& Random::Shared() {
  thread_local Random shared;
  return shared;
}

}  // namespace platform
