#pragma once

// An engine with a UI system and a 1280 x 720 screen canvas ("Canvas") whose units are pixels, plus
// helpers that build widgets the way content does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) {
  *out << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace ui_test {

using platform::GameObject;
using platform::Status;
using namespace platform::ui;

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterUiTypes();
    EXPECT_TRUE(Screen::SetSize(1280, 720));
    canvasObject = engine.CreateGameObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A child with a centred rectangle at (x, y) from the parent's centre.
  GameObject* Box(GameObject* parent, std::string name, const glm::vec2& position, const glm::vec2& size) {
    GameObject* object = parent->CreateChild(std::move(name));
    RectTransform& rect = RectTransform::Of(*object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
  }

  template <typename Widget>
  Widget* Make(GameObject* parent, std::string name, const glm::vec2& position = {0.0f, 0.0f},
               const glm::vec2& size = {100.0f, 40.0f}) {
    GameObject* object = Box(parent, std::move(name), position, size);
    object->AddComponent<Image>();
    return object->AddComponent<Widget>();
  }

  // One frame of 1/60 s: injected input is processed at its start.
  void Frame() { engine.Step(1.0 / 60.0); }

  platform::Engine engine;
  UiSystem ui{engine};
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace ui_test
