#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"

namespace platform {

// A sound: its name and length, and optionally the encoded file (OGG or WAV) for a backend that plays
// it. Decoding is the backend's business; the headless device only needs the length.
class AudioClip final : public Asset {
 public:
  // A negative or non-finite length counts as 0 (the clip ends as soon as it starts).
  AudioClip(std::string name, float lengthSeconds);

  float Length() const { return length_; }

  const std::vector<std::uint8_t>& EncodedData() const { return encoded_; }
  void SetEncodedData(std::vector<std::uint8_t> encoded) { encoded_ = std::move(encoded); }

 private:
  float length_;
  std::vector<std::uint8_t> encoded_;
};

}  // namespace platform
