/*
 * Looks for the lowest sibling index among the popup and the roots' holders, and only ever moves
 * the popup down.
 */
#include "core/ui/PopupPlacement.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Transform.h"

void PlaceBelowRoots(platform::Transform& popup, std::initializer_list<const platform::Transform*> roots) {
  const platform::Transform* parent = popup.Parent();
  if (parent == nullptr) return;
  std::size_t first = popup.GetSiblingIndex();
  for (const platform::Transform* root : roots) {
    // The canvas's child that holds this root.
    const platform::Transform* holder = root;
    while (holder != nullptr && holder->Parent() != parent) holder = holder->Parent();
    if (holder != nullptr) first = std::min(first, holder->GetSiblingIndex());
  }
  // With the popup at 5 and holders at 2 and 4, it takes 2 and they shift to 3 and 5.
  if (first < popup.GetSiblingIndex()) popup.SetSiblingIndex(first);
}
