#pragma once

#include <cstdint>
#include <vector>

#include "core/sound/SoundEnums.h"
#include "core/ui/AScrollController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// What the mail and payout pages share: their line pool, the scroll list set-up, the amounts of the
// contents panel, button states and effects.

// The line components of the active objects under the scroll list's content, in hierarchy order.
template <typename Line>
std::vector<Line*> PoolLines(AScrollController* scroll) {
  std::vector<Line*> lines;
  platform::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
  if (content == nullptr) return lines;
  lines = content->GetGameObject().GetComponentsInChildren<Line>(false);
  return lines;
}

// The recycling list over `total` entries: the first line's height as the step, the pool less two shown.
template <typename Line>
void SetUpScroll(AScrollController* scroll, const std::vector<Line*>& lines, int32_t total) {
  if (scroll == nullptr || lines.empty()) return;
  const float size = platform::ui::RectTransform::Of(lines.front()->GetGameObject()).Height();
  scroll->Initialize(total, size, static_cast<int32_t>(lines.size()) - 2);
}

// An amount of the contents panel: its mark and "{0:n0}" text, or both hidden and emptied (null).
void ShowAmount(const platform::Weak<platform::ui::Image>& image,
                const platform::Weak<platform::ui::Text>& text, const int64_t* amount);
void SetUsable(const platform::Weak<platform::ui::Button>& button, bool usable);
void PlayLobbyEffect(EffectEnum effect);
