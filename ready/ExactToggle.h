#pragma once

#include "platform/ui/Toggle.h"

// A toggle of the exacta picker: a lane taken in one row is made unavailable in the other.
class ExactToggle : public platform::ui::Toggle {
 public:
  // Interactable exactly when enable is false (and its lane runs in this race).
  void TurnOFFON(bool enable);
  // A lane beyond the race's entrants stays unavailable whatever the other row does.
  void SetLaneOpen(bool open);
  bool IsLaneOpen() const { return _isLaneOpen; }

 private:
  bool _isLaneOpen = true;
  bool _isTakenElsewhere = false;
};
