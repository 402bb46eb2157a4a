#pragma once

#include <functional>

#include "platform/engine/Weak.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

// The busy indicator of a scene's request wrapper: a copy of the template "Indicator" of the bundle
// "indicator", shown while an answer is awaited.
class RequestIndicator {
 public:
  // Makes the indicator under a parent; null when it cannot be made.
  using Factory = std::function<platform::GameObject*(platform::Transform* parent)>;

  // The factory every wrapper uses from then on; an empty one restores the bundle's template.
  static void SetFactory(Factory factory);

  // Makes the indicator; without one, showing and hiding do nothing.
  void Make(platform::Transform* parent);
  void Show();
  void Hide();
  bool IsShown() const;
  // The indicator object itself; null when none was made or it is gone.
  platform::GameObject* Object() const { return _indicator.Get(); }

 private:
  static Factory& CurrentFactory();

  platform::Weak<platform::GameObject> _indicator;
};
