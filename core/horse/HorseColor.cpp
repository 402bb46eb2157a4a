/*
 * Colours a horse in three steps, the coat, the cloth parts and then the jockey, whose second
 * renderer first receives its pattern material. The two public variants share SetColor and differ
 * only in the mode they pass, which decides whether Paint writes to a renderer's own material or
 * to the shared one. A refused coat colour or pattern number is logged and skips just its own
 * step.
 */
#include <cstddef>

#include "core/horse/HorseController.h"
#include "platform/engine/Log.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/text/HtmlColor.h"

namespace {

constexpr std::size_t kPatternRenderer = 1;

// On the renderer's own copy of its material, or on the material it shares with others.
void Paint(platform::MeshRenderer* renderer, const platform::Color& color, bool ownCopy) {
  // A renderer that is not there is skipped, so a model lacking a part still gets the rest of its
  // colours.
  if (renderer == nullptr) return;
  if (ownCopy) {
    renderer->SetColor(color);
  } else if (const std::shared_ptr<platform::Material> material = renderer->SharedMaterial()) {
    material->SetColor(color);
  }
}

}  // namespace

void HorseController::SetPaddockColor(std::string_view horseColor, const glm::vec4& fabricColor,
                                      int32_t patternIndex) {
  SetColor(horseColor, fabricColor, patternIndex, Materials::Shared);
}

void HorseController::SetRaceColor(std::string_view horseColor, const glm::vec4& fabricColor,
                                   int32_t patternIndex) {
  SetColor(horseColor, fabricColor, patternIndex, Materials::Own);
}

void HorseController::SetColor(std::string_view horseColor, const glm::vec4& fabricColor,
                               int32_t patternIndex, Materials materials) {
  const bool target = materials == Materials::Own;
  if (const auto coat = platform::ParseHtmlColor(horseColor)) {
    Paint(_horseRenderer.Get(), platform::Color{coat->r, coat->g, coat->b, coat->a}, target);
  } else {
    platform::LogWarning("horse '{}': coat colour '{}' is not an HTML colour; the coat is kept", Name(),
                         horseColor);
  }

  const platform::Color fabric{fabricColor.r, fabricColor.g, fabricColor.b, fabricColor.a};
  for (const auto& renderer : _fabricRenderers) Paint(renderer.Get(), fabric, target);

  // The pattern renderer takes the pattern material itself; the race variant then colours its own copy
  // of it, so the pattern material stays as loaded for the other lanes.
  platform::MeshRenderer* patternRenderer =
      _jockeyRenderers.size() > kPatternRenderer ? _jockeyRenderers[kPatternRenderer].Get() : nullptr;
  // Numbers start at 1, so 3 takes the material at position 2. The lower bound matters for 0,
  // which would pass the size test and then wrap around in the subtraction.
  if (patternIndex >= 1 && static_cast<std::size_t>(patternIndex) <= _jockeyMaterials.size()) {
    if (patternRenderer != nullptr) {
      patternRenderer->SetSharedMaterial(_jockeyMaterials[static_cast<std::size_t>(patternIndex) - 1]);
    }
  } else {
    platform::LogWarning("horse '{}': no cloth pattern {}; the pattern is kept", Name(), patternIndex);
  }
  // Runs after the pattern material is in place, so the cloth colour lands on the new material
  // rather than the one it replaced.
  for (const auto& renderer : _jockeyRenderers) Paint(renderer.Get(), fabric, target);
}
