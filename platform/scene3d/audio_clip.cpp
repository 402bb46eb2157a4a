/*
 * Builds a clip whose length is finite and not negative: NaN, infinity and -2 become 0.
 */
#include "platform/scene3d/audio_clip.hpp"

#include <cmath>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : Asset(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

}  // namespace platform
