#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Texture.h"

namespace platform {

enum class RenderTextureFormat { ARGB32, RGB565 };

// A picture that a camera draws into instead of the screen; a raw image shows it like any texture.
// Sizes are checked here because they often come from a laid-out rectangle that may still be empty.
class RenderTexture final : public ui::Texture {
 public:
  static constexpr std::int32_t kMaxSize = 8192;

  // Width and height are clamped to 1..kMaxSize and a depth other than 0, 16, 24 or 32 bits becomes 24;
  // each correction is logged.
  RenderTexture(std::int32_t width, std::int32_t height, std::int32_t depthBits, RenderTextureFormat format,
                std::string name = "RenderTexture");

  std::int32_t DepthBits() const { return depthBits_; }
  RenderTextureFormat Format() const { return format_; }
  float Aspect() const { return static_cast<float>(Width()) / static_cast<float>(Height()); }

 private:
  struct Checked {
    std::string name;
    std::int32_t width;
    std::int32_t height;
    std::int32_t depthBits;
  };
  static Checked Check(std::int32_t width, std::int32_t height, std::int32_t depthBits, std::string name);
  RenderTexture(Checked checked, RenderTextureFormat format);

  std::int32_t depthBits_;
  RenderTextureFormat format_;
};

}  // namespace platform
