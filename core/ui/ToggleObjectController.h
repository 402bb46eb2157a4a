#pragma once

#include "platform/engine/Component.h"

// Shows or hides its own object opposite to a toggle (wired to the toggle's change of value).
class ToggleObjectController : public platform::Component {
 public:
  // True hides the object with the page-change sound; false shows it silently.
  void SetOppositeActive(bool enable);
};
