#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

union SDL_Event;

namespace platform::ui {
class UiSystem;
}

namespace platform::window {

// What a window event asks of the host beyond the UI's input.
enum class HostRequest { None, Quit, Screenshot, Resized };

// Turns SDL events into the UI's input: the left mouse button and the first finger are the pointer
// (touches are not also taken as the mouse events SDL makes of them), Escape and the Android back key
// are the back key, typed text goes to the focused field. Positions become drawable pixels with the
// origin at the lower left, so high-DPI windows hit where the player points.
class InputBridge {
 public:
  // Window size in screen coordinates and drawable size in pixels (they differ on high-DPI displays).
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

  // ui may be null: events are then only read for the host's requests.
  HostRequest Handle(const SDL_Event& event, ui::UiSystem* ui);

  glm::vec2 FromWindow(float x, float y) const;
  glm::vec2 FromTouch(float x, float y) const;

 private:
  int windowWidth_ = 1;
  int windowHeight_ = 1;
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  std::int64_t finger_ = -1;  // the finger that is the pointer, while it is down
};

}  // namespace platform::window
