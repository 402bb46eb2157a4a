/*
 * Builds a sound asset whose length is finite and not negative, whatever the caller passes.
 */
#include "platform/scene3d/AudioClip.h"

#include <cmath>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : Asset(std::move(name)),
      length_(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f ? lengthSeconds : 0.0f) {}

}  // namespace platform
