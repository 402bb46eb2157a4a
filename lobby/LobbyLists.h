#pragma once

#include <algorithm>
#include <cstddef>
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

// What the lobby's list pages share: their line pool, the scroll list set-up, the ticked entries, the
// amounts of the contents panel, button states and effects.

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

// How many of a pool of `pool` lines show an entry while the list holds `count` entries.
inline std::size_t LinesInUse(std::size_t pool, int32_t count) {
  return std::min(static_cast<std::size_t>(std::max(count, 0)), pool);
}

// Ticks an entry's number for removal; false when it was ticked already.
bool TickNumber(std::vector<int64_t>& ticked, int64_t number);
// Unticks an entry's number; false when it was not ticked.
bool UntickNumber(std::vector<int64_t>& ticked, int64_t number);

// How many of the `count` entries that `entry(index)` gives (null for none) are not received yet.
template <typename Entry>
int32_t CountUnreceived(int32_t count, Entry entry) {
  int32_t waiting = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto found = entry(i);
    if (found != nullptr && !found->IsReceive()) ++waiting;
  }
  return waiting;
}

template <typename Entry>
bool AnyUnreceived(int32_t count, Entry entry) {
  return CountUnreceived(count, entry) > 0;
}

// An amount of the contents panel: its mark and "{0:n0}" text, or both hidden and emptied (null).
void ShowAmount(const platform::Weak<platform::ui::Image>& image,
                const platform::Weak<platform::ui::Text>& text, const int64_t* amount);
void SetUsable(const platform::Weak<platform::ui::Button>& button, bool usable);
void PlayLobbyEffect(EffectEnum effect);
