#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

// The two-button box (OK and Cancel) that asks the player to confirm something. One box serves a whole
// scene: each call replaces the handlers of the previous one, so a reused box runs only the latest
// call's handlers. A handler runs before the box hides itself. Texts are message rows.
class MessageBoxController : public platform::Component {
 public:
  using Action = std::function<void()>;

  // Message row 11 on OK and 12 on Cancel. OK runs `action`, then hides; Cancel only hides.
  static constexpr int32_t kOkRow = 11;
  static constexpr int32_t kCancelRow = 12;

  void OnMessageBox(int32_t index, Action action);
  void OnMessageBox(int32_t contentIndex, int32_t okIndex, int32_t cancelIndex, Action okAction,
                    Action cancelAction);

  // Wired in the template, in this order.
  platform::Weak<platform::ui::Text> _contentsText;
  platform::Weak<platform::ui::Text> _OKText;
  platform::Weak<platform::ui::Button> _okButton;
  platform::Weak<platform::ui::Text> _CancelText;
  platform::Weak<platform::ui::Button> _cancelButton;

 private:
  void ShowTexts(int32_t contentIndex, int32_t okIndex, int32_t cancelIndex);
  void Bind(platform::ui::Button* button, Action action);
};
