/*
 * Translates SDL events into queued input for the UI, or into a request that the host has to carry
 * out itself. Handle sorts events by type, converts mouse and touch positions to the same drawable
 * space and queues them; nothing is processed at that moment. SetSizes has to be called again when
 * the window changes, since both conversions use the stored sizes. One finger at a time is tracked
 * as the pointer.
 */
#include "platform/window/InputBridge.h"

#include <SDL.h>

#include <string>

#include "platform/ui/UiSystem.h"

namespace platform::window {

void InputBridge::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Sizes of zero or less become 1, so FromWindow never divides by zero.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

// Scales to drawable pixels and flips y. With an 800×600 window and a 1600×1200 drawable, (100,
// 50) gives (200, 1200 - 100) = (200, 1100).
glm::vec2 InputBridge::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

// SDL reports touches as fractions of the window, so the window size plays no part. On a 1600×1200
// drawable, (0.25, 0.25) gives (400, 900).
glm::vec2 InputBridge::FromTouch(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_) * (1.0f - y)};
}

HostRequest InputBridge::Handle(const SDL_Event& event, ui::UiSystem* ui) {
  switch (event.type) {
    case SDL_QUIT:
      return HostRequest::Quit;
    case SDL_WINDOWEVENT:
      // SDL can send both events for one resize by the user, so the host may get Resized twice for
      // it.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESIZED) {
        return HostRequest::Resized;
      }
      return HostRequest::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          ui == nullptr) {
        return HostRequest::None;
      }
      const glm::vec2 at = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        ui->QueuePointerDown(at);
      } else {
        ui->QueuePointerUp(at);
      }
      return HostRequest::None;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && ui != nullptr) {
        ui->QueuePointerMove(
            FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      }
      return HostRequest::None;
    case SDL_FINGERDOWN:
      // Further fingers are ignored while one is down, so a second touch can't start another press
      // or move the pointer.
      if (finger_ < 0 && ui != nullptr) {
        finger_ = event.tfinger.fingerId;
        ui->QueuePointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
      }
      return HostRequest::None;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId == finger_ && ui != nullptr) {
        ui->QueuePointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
      }
      return HostRequest::None;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId == finger_ && ui != nullptr) {
        // Frees the pointer role, so the next finger to go down can take it.
        finger_ = -1;
        ui->QueuePointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
      }
      return HostRequest::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const SDL_Keycode key = event.key.keysym.sym;
      // Handled before the null check, so screenshots work without a UI; key repeats don't ask for
      // more of them.
      if (key == SDLK_F12) return down && event.key.repeat == 0 ? HostRequest::Screenshot : HostRequest::None;
      if (ui == nullptr) return HostRequest::None;
      ui::KeyCode code;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        code = ui::KeyCode::Escape;
      } else if (key == SDLK_BACKSPACE) {
        code = ui::KeyCode::Backspace;
      } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        code = ui::KeyCode::Return;
      } else {
        return HostRequest::None;
      }
      // Held keys repeat as presses (Backspace deleting on), but Escape goes back once.
      if (down && event.key.repeat != 0 && code == ui::KeyCode::Escape) return HostRequest::None;
      if (down) {
        ui->QueueKeyDown(code);
      } else {
        ui->QueueKeyUp(code);
      }
      return HostRequest::None;
    }
    case SDL_TEXTINPUT:
      if (ui != nullptr) ui->QueueText(std::string(event.text.text));
      return HostRequest::None;
    default:
      return HostRequest::None;
  }
}

}  // namespace platform::window
