/*
 * Turns scripted input into events on the current UiSystem's queue, and answers key queries for
 * game code. The calls that take a path first resolve it to a screen point with ScreenCenter, then
 * go on as their point versions. Nothing is delivered during the call itself: the queue is worked
 * off at the start of a frame, and frame breaks spread a gesture over several.
 */
#include "platform/ui/UiInput.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

Status NoSystem() {
  return Status::Error("no UiSystem: make one for the engine first");
}

// Serves only to tell an inactive object from a missing one in ScreenCenter's error.
GameObject* FindAnyState(std::string_view path) {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  for (std::size_t i = 0; i < engine->SceneCount(); ++i) {
    if (GameObject* found = engine->GetSceneAt(i)->Find(path)) return found;
  }
  return engine->PersistentScene().Find(path);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  const UiSystem* system = UiSystem::Current();
  return system != nullptr && system->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const UiSystem* system = UiSystem::Current();
  return system != nullptr && system->GetKeyDown(key);
}

// Writes center only on success. On a screen canvas world space is screen pixels, so the world
// rectangle's centre can be used as a pointer position.
Status UiInput::ScreenCenter(std::string_view path, glm::vec2& center) {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return Status::Error("no engine");
  GameObject* object = engine->Find(path);
  if (object == nullptr) {
    const std::string name(path);
    if (FindAnyState(path) != nullptr) return Status::Error("'" + name + "' is not active");
    return Status::Error("no object at '" + name + "'");
  }
  if (Canvas::RootOf(*object) == nullptr) return Status::Error("'" + std::string(path) + "' is on no canvas");
  center = RectTransform::Of(*object).WorldRect().Center();
  return Status::Ok();
}

Status UiInput::Click(std::string_view path) {
  glm::vec2 center(0.0f);
  Status found = ScreenCenter(path, center);
  if (!found) return found;
  // The point is fixed now; if the object moves before the input is processed, the click does not
  // follow it.
  return ClickAt(center);
}

Status UiInput::ClickAt(const glm::vec2& screenPoint) {
  UiSystem* system = UiSystem::Current();
  if (system == nullptr) return NoSystem();
  system->QueuePointerDown(screenPoint);
  system->QueuePointerUp(screenPoint);
  return Status::Ok();
}

Status UiInput::Drag(std::string_view path, const glm::vec2& delta, int frames) {
  glm::vec2 center(0.0f);
  Status found = ScreenCenter(path, center);
  if (!found) return found;
  return DragAt(center, delta, frames);
}

Status UiInput::DragAt(const glm::vec2& from, const glm::vec2& delta, int frames) {
  UiSystem* system = UiSystem::Current();
  if (system == nullptr) return NoSystem();
  if (frames < 1) return Status::Error("a drag takes at least one frame");
  system->QueuePointerDown(from);
  for (int step = 1; step <= frames; ++step) {
    // Breaks go between steps only. With 2 frames and a delta of (10, 0), the press and the move
    // to +5 share the first frame; the move to +10 and the release share the second.
    if (step > 1) system->QueueFrameBreak();
    system->QueuePointerMove(from + delta * (static_cast<float>(step) / static_cast<float>(frames)));
  }
  system->QueuePointerUp(from + delta);
  return Status::Ok();
}

Status UiInput::Type(std::string_view text) {
  UiSystem* system = UiSystem::Current();
  if (system == nullptr) return NoSystem();
  // The receiver is whatever is selected when the text is processed, so a Click queued just before
  // it takes effect first.
  system->QueueText(std::string(text));
  return Status::Ok();
}

Status UiInput::PressKey(KeyCode key) {
  UiSystem* system = UiSystem::Current();
  if (system == nullptr) return NoSystem();
  system->QueueKeyDown(key);
  // Without the break, down and up would be processed in the same frame and GetKey would not see
  // the key held.
  system->QueueFrameBreak();
  system->QueueKeyUp(key);
  return Status::Ok();
}

Status UiInput::HoldKey(KeyCode key, bool held) {
  UiSystem* system = UiSystem::Current();
  if (system == nullptr) return NoSystem();
  if (held) {
    system->QueueKeyDown(key);
  } else {
    system->QueueKeyUp(key);
  }
  return Status::Ok();
}

}  // namespace platform::ui
