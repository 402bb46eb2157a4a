#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/Status.h"
#include "platform/ui/InputHandlers.h"

namespace platform::ui {

// Key state for game code (the back key is KeyCode::Escape). False when no UiSystem exists.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
};

// Drives the UI the way a player does, through the current UiSystem's queue: what is injected happens
// at the start of the next frame (Engine::Step), through the same hit test and routing as a touch.
// Objects are named by path from the roots of the loaded scenes ("Canvas/Page/OkButton"). Each call
// fails, injecting nothing, when there is no UiSystem, or the object is missing, inactive or on no
// canvas.
class UiInput {
 public:
  // A tap at the centre of the object: whatever is top-most there receives it.
  static Status Click(std::string_view path);
  static Status ClickAt(const glm::vec2& screenPoint);
  // Presses at the centre of the object, moves by delta screen pixels in `frames` equal steps, one per
  // frame, and releases with the last step.
  static Status Drag(std::string_view path, const glm::vec2& delta, int frames = 1);
  static Status DragAt(const glm::vec2& from, const glm::vec2& delta, int frames = 1);
  // Text for the selected widget (click an input field first).
  static Status Type(std::string_view text);
  // Down in the next frame, up in the one after.
  static Status PressKey(KeyCode key);
  static Status PressBack() { return PressKey(KeyCode::Escape); }
  // Holds a key down (or lets it go) from the next frame on.
  static Status HoldKey(KeyCode key, bool held);
  // The centre of the object's rectangle on the screen.
  static Status ScreenCenter(std::string_view path, glm::vec2& center);
};

}  // namespace platform::ui
