#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ui/AScrollController.h"
#include "lobby/LobbyLists.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Weak.h"
#include "platform/ui/RectTransform.h"

class ILobbyNetworkManager;

// The line pool of a friend panel's list: the lines under the list whose objects are switched on (the
// panel itself may still be hidden), the list set up with the first line's height and the pool less two
// in view, each line given the request wrapper.
template <typename Line>
std::vector<platform::Weak<Line>> SetUpLinePool(AScrollController* list, int32_t total,
                                                ILobbyNetworkManager* lobbyNetworkManager) {
  std::vector<platform::Weak<Line>> pool;
  if (list == nullptr) return pool;
  for (Line* line : list->GetGameObject().template GetComponentsInChildren<Line>(true)) {
    if (line->GetGameObject().ActiveSelf()) pool.emplace_back(line);
  }
  float size = 0.0f;
  if (!pool.empty()) size = platform::ui::RectTransform::Of(pool.front().Get()->GetGameObject()).Height();
  list->Initialize(total, size, static_cast<int32_t>(pool.size()) - 2);
  for (const platform::Weak<Line>& line : pool) line.Get()->Initialize(lobbyNetworkManager);
  return pool;
}

// Redraws a friend panel's list over `count` entries: the list's extent and each pooled line in use.
template <typename Line>
void RefreshLinePool(AScrollController* list, const std::vector<platform::Weak<Line>>& pool, int32_t count) {
  if (list != nullptr) list->RefreshScroll(count);
  const std::size_t shown = LinesInUse(pool.size(), count);
  for (std::size_t i = 0; i < shown; ++i) {
    if (Line* line = pool[i].Get()) line->RefreshScroll(static_cast<int32_t>(i));
  }
}
