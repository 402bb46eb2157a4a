#pragma once

// An engine with a UI system, a 1280 x 720 screen canvas ("Canvas") whose units are pixels, the text
// tables loaded from small in-code tables in English, and the effect sounds recorded. Its builders make
// object trees the way content does: detached templates wired by field name, then copied.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/tables/LocalizationManager.h"
#include "core/ui/CoreUiTypes.h"
#include "core/ui/UiEffectSound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "platform/storage/AppFolders.h"
#include "platform/ui/Ui.h"
#include "tests/support/TempFolder.h"

namespace core_ui_test {

using platform::FieldValue;
using platform::GameObject;
using namespace platform::ui;

// The persistent-data folder of one test, removed after the engine is gone. A fresh temporary folder:
// a test's own name may hold a slash (parameterised tests), which would leave its parent behind.
class TestFolder {
 public:
  TestFolder() { platform::SetPersistentDataFolder(folder_.Path()); }
  ~TestFolder() { platform::SetPersistentDataFolder({}); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

 private:
  TempFolder folder_{"core-ui"};
};

// Text tables: message row k reads "Message k" ("Tin k" in Vietnamese) but rows 11 and 12, "OK" and
// "Cancel"; the error table has 307 rows, with texts only for codes 4 (the generic one), 101 and 305;
// the web account error table has two rows.
std::optional<std::string> TableAsset(std::string_view name);

class CoreUiTest : public ::testing::Test {
 protected:
  CoreUiTest();
  ~CoreUiTest() override;

  // One frame of 1/60 s: injected input is processed at its start.
  void Frame() { engine.Step(1.0 / 60.0); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Click(std::string_view path) {
    ASSERT_TRUE(UiInput::Click(path)) << path;
    Frame();
  }

  // A detached child with a centred rectangle at `position` from the parent's centre.
  static GameObject* Box(GameObject& parent, std::string name, const glm::vec2& position,
                         const glm::vec2& size);
  static Text* Label(GameObject& parent, std::string name);
  static Button* MakeButton(GameObject& parent, std::string name, const glm::vec2& position);
  // Sets a registered field by name, as content does; fails the test when the registry refuses it.
  static void Wire(platform::Component& component, std::string_view field, const FieldValue& value);
  // Wires a click to a registered operation of a component on `target`.
  static void WireClick(Button& button, GameObject& target, std::string component, std::string operation);
  // Copies a template under the canvas.
  GameObject* Place(const GameObject& templateRoot);

  void UseVietnamese() { texts->SetLanguage(eLanguage::Vietnamese); }

  TestFolder folder;
  platform::Engine engine;
  UiSystem ui{engine};
  GameObject* canvas = nullptr;
  LocalizationManager* texts = nullptr;
  LabelFont vietnameseFont = std::make_shared<Font>("utm-cafeta");
  std::vector<UiEffect> sounds;
};

}  // namespace core_ui_test
