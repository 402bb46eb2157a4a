/*
 * Checks that label components write their table row into the Text beside them when they first
 * run, and do not follow the language afterwards. SetUp prepares the singleton manager with
 * Vietnamese texts and a font, the tests build label objects in an engine, and a call to Step()
 * gives the components their first frame. TearDown resets the manager, since it is shared by the
 * whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/tables/LocalizationLabels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/storage/AppFolders.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "tests/core/tables/FixtureSource.h"
#include "tests/support/TempFolder.h"

namespace {

class LocalizationLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetPersistentDataFolder(folder.Path());
    // Set before Instance(), because the manager reads its title texts from the built-in source
    // while it is being created.
    LocalizationManager::SetBuiltInSource(FixtureSource().Source());
    manager = LocalizationManager::Instance();
    // Vietnamese is the language that brings its own font, so the tests can tell a replaced font
    // from one that was kept.
    manager->SetLanguage(eLanguage::Vietnamese);
    manager->LoadLocalizationAsset(FixtureSource().Source(),
                                   [this](std::string_view) { return vietnameseFont; });
    platform::ui::RegisterUiTypes();
    RegisterLocalizationLabels(platform::Types());
  }
  void TearDown() override {
    LocalizationManager::ResetForTests();
    LocalizationManager::SetBuiltInSource({});
    platform::SetPersistentDataFolder({});
  }

  // A label object as a layout builds it: a Text with the label component beside it.
  template <typename Controller>
  platform::ui::Text* Label(int32_t row) {
    platform::GameObject* object = engine.CreateGameObject("Label");
    platform::ui::Text* text = object->AddComponent<platform::ui::Text>();
    text->SetText("placeholder");
    text->SetFont(ownFont);
    Controller* controller = object->AddComponent<Controller>();
    // Setting the row after AddComponent is early enough, since the component reads it in its
    // first frame and not when it is added.
    controller->_localIndex = row;
    return text;
  }

  TempFolder folder{"core-tables-labels"};
  LocalizationManager* manager = nullptr;
  LabelFont vietnameseFont = std::make_shared<platform::ui::Font>("utm-cafeta");
  LabelFont ownFont = std::make_shared<platform::ui::Font>("own");
  platform::Engine engine;
};

TEST_F(LocalizationLabelTest, LabelsShowTheirRowWhenTheyFirstBecomeActive) {
  platform::ui::Text* stadium = Label<UITextLocalizationController>(8);
  platform::ui::Text* guide = Label<GuideLocalizationController>(2);
  platform::ui::Text* title = Label<TitleLocalizationController>(1);
  EXPECT_EQ(stadium->GetText(), "placeholder");  // not before its first frame

  engine.Step(1.0 / 60.0);
  EXPECT_EQ(stadium->GetText(), "Riverside");
  EXPECT_EQ(stadium->GetFont(), vietnameseFont);
  EXPECT_EQ(guide->GetText(), "Chọn ngựa và đặt cược bằng vàng.");
  EXPECT_EQ(title->GetText(), "Đang kết nối tới máy chủ...");
  EXPECT_EQ(title->GetFont(), ownFont);  // title texts keep the label's font

  // Later language changes are not followed.
  manager->SetLanguage(eLanguage::English);
  // This step gives the labels a chance to refresh; they keep the Vietnamese texts because the row
  // was applied once.
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(stadium->GetText(), "Riverside");
  EXPECT_EQ(guide->GetText(), "Chọn ngựa và đặt cược bằng vàng.");
}

TEST_F(LocalizationLabelTest, TheRowIsAWiredField) {
  const platform::TypeInfo* type = platform::Types().Find("UITextLocalizationController");
  ASSERT_NE(type, nullptr);
  platform::GameObject* object = engine.CreateGameObject("Label");
  platform::ui::Text* text = object->AddComponent<platform::ui::Text>();
  platform::Component* controller = object->AddComponent("UITextLocalizationController");
  ASSERT_NE(controller, nullptr);
  ASSERT_NE(type->FindField("_localIndex"), nullptr);
  // The row is set through the registered type alone, without the C++ class, and the component has
  // to read that same field: row 2 becomes the shop text below.
  EXPECT_TRUE(type->FindField("_localIndex")->Set(*controller, platform::FieldValue(int32_t{2})).IsOk());
  engine.Step(1.0 / 60.0);
  EXPECT_EQ(text->GetText(), "Cửa hàng");
}

}  // namespace
