#pragma once

// A headless game over the bundles the build packed from content/: the bundles are copied into a fresh
// persistent-data folder (where the game keeps its downloaded copies), every platform and core type is
// registered, a UI system runs with a 1280 x 720 canvas ("Canvas"), the text tables come from the
// "localization" bundle, sounds go to the silent audio device, and the sound and portrait managers
// make themselves from their bundles' templates as in the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene3d/Scene3d.h"
#include "platform/ui/Ui.h"
#include "tests/support/TempFolder.h"

class LocalizationManager;

namespace content_test {

// The bundles whose templates these tests instantiate.
inline constexpr const char* kTestedBundles[] = {"sound", "portrait",  "horse",   "commonui",
                                                 "guide", "indicator", "lobbyui", "readyui"};
// The stadiums' bundles, copied too for their crowd clips.
inline constexpr const char* kStadiumBundles[] = {"map/stadium_01", "map/stadium_02", "map/stadium_03"};

class ContentTest : public ::testing::Test {
 protected:
  ContentTest();
  ~ContentTest() override;

  void Frame() { engine.Step(1.0 / 60.0); }
  // Clicks the centre of the object at path (as a player would: the topmost target there gets it).
  void Click(std::string_view path) {
    ASSERT_TRUE(platform::ui::UiInput::Click(path)) << path;
    Frame();
  }
  // A copy of a template of a bundle under the canvas, as the scene managers make their boxes and guides.
  platform::GameObject* PlaceUnderCanvas(std::string_view bundle, std::string_view templateName);
  // A copy with no parent, as the managers and the horse are made.
  platform::GameObject* Place(std::string_view bundle, std::string_view templateName);

  TempFolder folder{"content"};
  std::shared_ptr<platform::NullAudioDevice> audio = std::make_shared<platform::NullAudioDevice>();
  platform::Engine engine;
  platform::ui::UiSystem ui{engine};
  platform::GameObject* canvas = nullptr;
  LocalizationManager* texts = nullptr;
};

// The wiring faults of the named components on a copy, each as "<object>.<type>.<field> <fault>": a
// reference or list field not set, an empty list, or a reference to something outside the copy.
std::vector<std::string> UnwiredFields(const platform::GameObject& root,
                                       const std::set<std::string>& components);

}  // namespace content_test
