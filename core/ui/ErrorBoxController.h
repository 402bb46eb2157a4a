#pragma once

#include <cstdint>

#include "core/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class Text;
}

// The one-message box that shows a game-server error, a web-account error or a plain notice. Each call
// puts its text in the label (with the Vietnamese font rule) and shows the box; its template hides it
// again when the player answers (OnClose, wired to the box's button).
class ErrorBoxController : public platform::Component {
 public:
  // The error table's row of that code; a code without a text shows the generic error text.
  void OnErrorBox(ErrorCode errorCode);
  // Message row `index`.
  void OnOKBox(int32_t index);
  // The web account error table's row `error`.
  void OnVelkoErrorBox(int32_t error);
  void OnClose();

  platform::Weak<platform::ui::Text> _contentsText;  // wired in the template

 private:
  void Show();
};
