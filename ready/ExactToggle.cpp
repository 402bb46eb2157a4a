/*
 * Keeps two separate locks on a toggle, so lifting one cannot override the other.
 */
#include "ready/ExactToggle.h"

void ExactToggle::TurnOFFON(bool enable) {
  _isTakenElsewhere = enable;
  SetInteractable(!_isTakenElsewhere && _isLaneOpen);
}

void ExactToggle::SetLaneOpen(bool open) {
  _isLaneOpen = open;
  SetInteractable(!_isTakenElsewhere && _isLaneOpen);
}
