#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"
#include "platform/ui/InputHandlers.h"

namespace platform::ui {

class Selectable;

// The input of the UI: pointer, keys and text, queued by the host (or a test) and processed at the
// start of each frame (the engine's FrameStart hooks, before Start and Update), so that scene code sees
// it like a player's touch. One exists at a time, made after the engine and destroyed before it.
//
// Pointer: a press goes to the top-most object under it (RaycastTopMost); down, up, click and drag
// events go to the nearest enabled handler on that object or its ancestors. A click needs press and
// release on the same click handler with no drag between (a drag starts once the pointer moved
// DragThreshold pixels, and only when something handles drags). The press selects the nearest
// interactable Selectable (or nothing), which receives typed text and editing keys.
// Keys: GetKey tells a key held; GetKeyDown is true only in the frame its press was processed.
class UiSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static UiSystem* Current();

  // --- The host's queue: processed in order at the start of the next frame -------------------------
  void QueuePointerDown(const glm::vec2& position);
  void QueuePointerMove(const glm::vec2& position);
  void QueuePointerUp(const glm::vec2& position);
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  void QueueText(std::string text);
  // What is queued after this waits for the frame after.
  void QueueFrameBreak();
  bool HasQueuedInput() const { return !queue_.empty(); }

  // --- State ---------------------------------------------------------------------------------------
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  Selectable* Selected() const { return selected_.Get(); }
  // Moves the selection (OnDeselect of the old, OnSelect of the new); null clears it.
  void SetSelected(Selectable* selectable);
  // Clears the selection if it is this widget.
  void Deselect(const Selectable& selectable);
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
  static constexpr float kDefaultDragThreshold = 10.0f;

 private:
  struct PointerDown {
    glm::vec2 position;
  };
  struct PointerMove {
    glm::vec2 position;
  };
  struct PointerUp {
    glm::vec2 position;
  };
  struct KeyDown {
    KeyCode key;
  };
  struct KeyUp {
    KeyCode key;
  };
  struct TextEntered {
    std::string text;
  };
  struct FrameBreak {};
  using Event = std::variant<PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TextEntered, FrameBreak>;

  void ProcessFrame();
  void Handle(const Event& event);
  void Press(const glm::vec2& position);
  void Move(const glm::vec2& position);
  void Release(const glm::vec2& position);
  void Key(KeyCode key, bool down);
  void Text(const std::string& text);
  PointerEventData EventAt(const glm::vec2& position, const glm::vec2& delta) const;

  Engine& engine_;
  HookId hook_ = 0;
  std::vector<Event> queue_;
  std::vector<Event> processing_;

  bool pressed_ = false;
  bool dragging_ = false;
  bool clickEligible_ = false;
  glm::vec2 pressPosition_{0.0f};
  glm::vec2 pointerPosition_{0.0f};
  Weak<Component> downHandler_;
  Weak<Component> upHandler_;
  Weak<Component> clickHandler_;
  Weak<Component> dragHandler_;
  Weak<Selectable> selected_;
  float dragThreshold_ = kDefaultDragThreshold;

  std::array<bool, kKeyCodeCount> held_{};
  std::array<std::int64_t, kKeyCodeCount> downFrame_{};
};

}  // namespace platform::ui
