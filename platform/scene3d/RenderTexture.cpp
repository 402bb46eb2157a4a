/*
 * Corrects the requested size and depth before the texture base is built. The public constructor
 * sends its arguments through Check, which returns the corrected values as one bundle, and
 * delegates to the private constructor. The detour is needed because the base takes its size while
 * it is constructed, before a constructor body could change it.
 */
#include "platform/scene3d/RenderTexture.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

namespace platform {
namespace {

std::int32_t CheckedSize(std::int32_t size, const char* what, const std::string& name) {
  // A height of 0 becomes 1, which keeps Aspect from dividing by zero; 9000 becomes 8192.
  const std::int32_t clamped = std::clamp(size, std::int32_t{1}, RenderTexture::kMaxSize);
  if (clamped != size) LogWarning("render texture '{}': {} {} clamped to {}", name, what, size, clamped);
  return clamped;
}

std::int32_t CheckedDepth(std::int32_t depthBits, const std::string& name) {
  if (depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32) return depthBits;
  LogWarning("render texture '{}': depth of {} bits is not supported, using 24", name, depthBits);
  return 24;
}

}  // namespace

RenderTexture::RenderTexture(std::int32_t width, std::int32_t height, std::int32_t depthBits,
                             RenderTextureFormat format, std::string name)
    : RenderTexture(Check(width, height, depthBits, std::move(name)), format) {}

RenderTexture::Checked RenderTexture::Check(std::int32_t width, std::int32_t height, std::int32_t depthBits,
                                            std::string name) {
  // The name moves in first because the checks below log checked.name; the parameter is moved from
  // after this.
  Checked checked{std::move(name), 0, 0, 0};
  checked.width = CheckedSize(width, "width", checked.name);
  checked.height = CheckedSize(height, "height", checked.name);
  checked.depthBits = CheckedDepth(depthBits, checked.name);
  return checked;
}

RenderTexture::RenderTexture(Checked checked, RenderTextureFormat format)
    : ui::Texture(std::move(checked.name), checked.width, checked.height),
      depthBits_(checked.depthBits),
      format_(format) {}

}  // namespace platform
