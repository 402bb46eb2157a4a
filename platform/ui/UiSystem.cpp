/*
 * Takes queued input at the start of each frame and routes it to widgets. ProcessFrame works the
 * queue up to a frame break, and Handle passes each event to Press, Move, Release, Key or Text. A
 * press finds its handlers once, by hit test and a walk up the ancestors, and the moves and
 * release that follow go to those. Key and text input goes to the selected widget. Widgets are
 * held by weak references because any callback may destroy or disable one.
 */
#include "platform/ui/UiSystem.h"

#include <stdexcept>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {
namespace {

UiSystem* current = nullptr;

// The nearest enabled component implementing Handler on the object or its ancestors.
template <typename Handler>
Component* FindHandler(GameObject* object) {
  for (GameObject* at = object; at != nullptr;) {
    for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
      Component* component = at->GetComponentAt(i);
      // A disabled handler does not end the search; the event passes on to the next component or
      // ancestor.
      if (component != nullptr && component->IsActiveAndEnabled() &&
          dynamic_cast<Handler*>(component) != nullptr) {
        return component;
      }
    }
    const Transform* parent = at->GetTransform().Parent();
    at = parent == nullptr ? nullptr : &parent->GetGameObject();
  }
  return nullptr;
}

// The handler still there and still enabled.
template <typename Handler>
Handler* Live(const Weak<Component>& component) {
  // Checked anew before each callback, since handlers found at the press may be gone or disabled
  // by now.
  Component* target = component.Get();
  if (target == nullptr || !target->IsActiveAndEnabled()) return nullptr;
  return dynamic_cast<Handler*>(target);
}

std::size_t Index(KeyCode key) {
  return static_cast<std::size_t>(key);
}

bool ValidKey(KeyCode key) {
  // A negative value converts to a huge index, so this one comparison rejects it too.
  return Index(key) < kKeyCodeCount;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // Thrown before current is set, so the existing system stays in place.
  if (current != nullptr) throw std::logic_error("a UiSystem exists already");
  current = this;
  // The hook captures this, so it must not run after the system is destroyed; the destructor
  // removes it.
  hook_ = engine_.AddHook(FramePhase::FrameStart, [this] { ProcessFrame(); });
}

UiSystem::~UiSystem() {
  // Only addresses are compared here; RemoveHook is called only if the engine is still the current
  // one.
  if (Engine::TryCurrent() == &engine_) engine_.RemoveHook(hook_);
  current = nullptr;
}

UiSystem* UiSystem::Current() {
  return current;
}

void UiSystem::QueuePointerDown(const glm::vec2& position) {
  queue_.emplace_back(PointerDown{position});
}
void UiSystem::QueuePointerMove(const glm::vec2& position) {
  queue_.emplace_back(PointerMove{position});
}
void UiSystem::QueuePointerUp(const glm::vec2& position) {
  queue_.emplace_back(PointerUp{position});
}
void UiSystem::QueueKeyDown(KeyCode key) {
  queue_.emplace_back(KeyDown{key});
}
void UiSystem::QueueKeyUp(KeyCode key) {
  queue_.emplace_back(KeyUp{key});
}
void UiSystem::QueueText(std::string text) {
  queue_.emplace_back(TextEntered{std::move(text)});
}
void UiSystem::QueueFrameBreak() {
  queue_.emplace_back(FrameBreak{});
}

bool UiSystem::GetKey(KeyCode key) const {
  return ValidKey(key) && held_[Index(key)];
}

bool UiSystem::GetKeyDown(KeyCode key) const {
  // Zero stands for no press yet. A press counts only during the frame in which it was processed.
  return ValidKey(key) && downFrame_[Index(key)] != 0 &&
         downFrame_[Index(key)] == engine_.Clock().FrameCount();
}

void UiSystem::SetSelected(Selectable* selectable) {
  Selectable* previous = selected_.Get();
  if (previous == selectable) return;
  // Changed before OnDeselect, so that callback sees the new selection and may itself select
  // something else.
  selected_ = selectable;
  if (previous != nullptr) previous->OnDeselect();
  // The old widget's answer may have moved the selection on; only a still current choice is told.
  if (selectable != nullptr && selected_.Get() == selectable) selectable->OnSelect();
}

void UiSystem::Deselect(const Selectable& selectable) {
  if (selected_.Get() == &selectable) SetSelected(nullptr);
}

void UiSystem::ProcessFrame() {
  if (queue_.empty()) return;
  // Handlers may queue more input while this runs. That lands in queue_, so processing_ does not
  // grow and the event reference stays valid.
  processing_.swap(queue_);
  std::size_t next = 0;
  while (next < processing_.size()) {
    const Event& event = processing_[next++];
    // The break itself is used up. For key down, break, key up, this frame handles the down with
    // next at 2, and the up goes back to wait for the next frame.
    if (std::holds_alternative<FrameBreak>(event)) break;
    Handle(event);
  }
  // What waits for later frames stays ahead of anything queued while this frame's input ran.
  queue_.insert(queue_.begin(),
                std::make_move_iterator(processing_.begin() + static_cast<std::ptrdiff_t>(next)),
                std::make_move_iterator(processing_.end()));
  processing_.clear();
}

void UiSystem::Handle(const Event& event) {
  if (const auto* down = std::get_if<PointerDown>(&event)) {
    Press(down->position);
  } else if (const auto* move = std::get_if<PointerMove>(&event)) {
    Move(move->position);
  } else if (const auto* up = std::get_if<PointerUp>(&event)) {
    Release(up->position);
  } else if (const auto* keyDown = std::get_if<KeyDown>(&event)) {
    Key(keyDown->key, true);
  } else if (const auto* keyUp = std::get_if<KeyUp>(&event)) {
    Key(keyUp->key, false);
  } else if (const auto* text = std::get_if<TextEntered>(&event)) {
    Text(text->text);
  }
}

PointerEventData UiSystem::EventAt(const glm::vec2& position, const glm::vec2& delta) const {
  return PointerEventData{position, pressPosition_, delta};
}

void UiSystem::Press(const glm::vec2& position) {
  // A second press without a release first ends the old one at its last position, so its handlers
  // still get their up and end-drag calls.
  if (pressed_) Release(pointerPosition_);
  pressed_ = true;
  dragging_ = false;
  clickEligible_ = true;
  pressPosition_ = position;
  pointerPosition_ = position;

  GameObject* hit = RaycastTopMost(position);
  auto* selectable = dynamic_cast<Selectable*>(FindHandler<Selectable>(hit));
  // Only the nearest enabled Selectable is considered: if it is not interactable, or there is
  // none, the press clears the selection.
  SetSelected(selectable != nullptr && selectable->IsInteractable() ? selectable : nullptr);

  // Each kind is searched separately, so the handlers may sit on different objects: a button
  // inside a scroll view can take the click while the view takes the drag.
  downHandler_ = FindHandler<IPointerDownHandler>(hit);
  upHandler_ = FindHandler<IPointerUpHandler>(hit);
  clickHandler_ = FindHandler<IPointerClickHandler>(hit);
  dragHandler_ = FindHandler<IDragHandler>(hit);
  if (auto* handler = Live<IPointerDownHandler>(downHandler_)) handler->OnPointerDown(EventAt(position, {}));
}

void UiSystem::Move(const glm::vec2& position) {
  const glm::vec2 delta = position - pointerPosition_;
  pointerPosition_ = position;
  if (!pressed_) return;
  auto* drag = Live<IDragHandler>(dragHandler_);
  if (drag == nullptr) return;
  if (!dragging_) {
    // Measured from the press, not from the last move. With a threshold of 10, two moves of 6 the
    // same way start the drag on the second, at 12; the delta reported is 6, as the first move is
    // not made up.
    if (glm::length(position - pressPosition_) < dragThreshold_) return;
    dragging_ = true;
    // Dragging a scroll view that was pressed on one of its buttons is not a click on the button.
    if (clickHandler_.Get() != dragHandler_.Get()) clickEligible_ = false;
    drag->OnBeginDrag(EventAt(position, delta));
    // OnBeginDrag may have destroyed or disabled the handler, so it is looked up again.
    drag = Live<IDragHandler>(dragHandler_);
    if (drag == nullptr) return;
  }
  drag->OnDrag(EventAt(position, delta));
}

void UiSystem::Release(const glm::vec2& position) {
  if (!pressed_) return;
  // Catches up with a release away from the last position; this may still start a drag and cancel
  // the click.
  if (position != pointerPosition_) Move(position);
  const PointerEventData event = EventAt(position, {});
  if (auto* up = Live<IPointerUpHandler>(upHandler_)) up->OnPointerUp(event);
  if (clickEligible_) {
    Component* clicked = clickHandler_.Get();
    // A click needs the release to lead to the same component as the press. Letting go elsewhere
    // gives only the up call.
    if (clicked != nullptr && FindHandler<IPointerClickHandler>(RaycastTopMost(position)) == clicked) {
      if (auto* click = Live<IPointerClickHandler>(clickHandler_)) click->OnPointerClick(event);
    }
  }
  if (dragging_) {
    if (auto* drag = Live<IDragHandler>(dragHandler_)) drag->OnEndDrag(event);
  }
  pressed_ = false;
  dragging_ = false;
  downHandler_.Reset();
  upHandler_.Reset();
  clickHandler_.Reset();
  dragHandler_.Reset();
}

void UiSystem::Key(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  held_[Index(key)] = down;
  // A repeated down for a key already held stamps the frame again, so GetKeyDown reports it once
  // more.
  if (down) downFrame_[Index(key)] = engine_.Clock().FrameCount();
  // Escape is recorded like other keys but is not passed to the selected widget.
  if (down && key != KeyCode::Escape) {
    if (auto* input = dynamic_cast<ITextInputHandler*>(selected_.Get())) input->OnKey(key);
  }
}

void UiSystem::Text(const std::string& text) {
  // With nothing selected, or a widget that takes no text, the cast gives null and the text is
  // dropped.
  if (auto* input = dynamic_cast<ITextInputHandler*>(selected_.Get())) input->OnTextInput(text);
}

}  // namespace platform::ui
