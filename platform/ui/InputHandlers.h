#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace platform::ui {

// The keys the game reads. Escape is the device's back key.
enum class KeyCode : std::int32_t { Escape = 0, Backspace = 1, Return = 2 };
inline constexpr std::size_t kKeyCodeCount = 3;

// One pointer (a touch or the mouse) as the input system saw it. Positions are screen pixels, origin at
// the lower left.
struct PointerEventData {
  glm::vec2 position{0.0f};
  // Where the pointer went down.
  glm::vec2 pressPosition{0.0f};
  // Movement since the previous event of this press.
  glm::vec2 delta{0.0f};
};

// Widgets take the pointer events they implement one of these for. An event goes to the nearest
// enabled component implementing its handler, on the object hit or its ancestors, so a drag that
// starts on a button inside a scroll view moves the scroll view.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and release on the same handler without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// The selected widget receives typed text and editing keys.
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  // UTF-8 text as typed.
  virtual void OnTextInput(std::string_view text) = 0;
  virtual void OnKey(KeyCode key) = 0;
};

}  // namespace platform::ui
