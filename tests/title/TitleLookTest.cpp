// What the title scene does for the player beyond its states: the screen stays on, every text comes
// from the title table, and a box takes every tap while it shows.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "online/signin/PlatformServices.h"
#include "tests/title/TitleFixture.h"

namespace {

const std::vector<ServedBundle> kTitleBundles = {{"commonui", 1}, {"gamescene", 1}};

class TitleLookTest : public TitleFixture {
 protected:
  platform::ui::Rect WorldRect(const std::string& path) const {
    const platform::GameObject* object = engine_->Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? object->GetComponent<platform::ui::RectTransform>()->WorldRect()
                             : platform::ui::Rect{};
  }
};

TEST_F(TitleLookTest, TheScreenNeverSleepsOnceTheTitleIsMade) {
  ServeBundles(kTitleBundles);
  StartTitle(kClientVersionCode, false);  // made, and standing still on the failed connection
  EXPECT_EQ(PlatformServices::App().SleepTimeout(), platform::AppServices::kNeverSleep);
  // A window that opens later is told at once.
  std::vector<int> applied;
  PlatformServices::App().SetSleepHandler([&applied](int timeout) { applied.push_back(timeout); });
  EXPECT_EQ(applied, std::vector<int>{platform::AppServices::kNeverSleep});
  PlatformServices::App().SetSleepHandler({});
}

// Read from the scene's source, so that texts the code writes (status, version, counts) are left out.
TEST(TitleLook, EveryAuthoredTextOfTheSceneIsARowOfTheTitleTableInEachLanguage) {
  const std::string content = GALLOP_CONTENT_DIR;
  std::ifstream tableFile(content + "/builtin/TitleLocalization.asset.json");
  const nlohmann::json rows = nlohmann::json::parse(tableFile)["fields"]["TitleLocalizationList"];
  std::ifstream sceneFile(content + "/builtin/Title.scene.json");
  const nlohmann::json scene = nlohmann::json::parse(sceneFile);
  // The name of the game and the download panel's number stand-ins are not words.
  const std::set<std::string> notWords = {"Gallop", "/", "0", "0%"};

  std::vector<const nlohmann::json*> pending;
  for (const nlohmann::json& object : scene["objects"]) pending.push_back(&object);
  int labels = 0;
  while (!pending.empty()) {
    const nlohmann::json& object = *pending.back();
    pending.pop_back();
    if (object.contains("children")) {
      for (const nlohmann::json& child : object["children"]) pending.push_back(&child);
    }
    std::string text;
    int row = 0;
    for (const nlohmann::json& component : object["components"]) {
      const nlohmann::json fields = component.value("fields", nlohmann::json::object());
      if (component["type"] == "Text") text = fields.value("text", "");
      if (component["type"] == "TitleLocalizationController") row = fields.value("_localIndex", 0);
    }
    const std::string name = object["name"];
    if (row == 0) {
      EXPECT_TRUE(text.empty() || notWords.count(text) > 0)
          << name << " shows \"" << text << "\" in every language";
      continue;
    }
    ++labels;
    ASSERT_GE(row, 1) << name;
    ASSERT_LE(static_cast<size_t>(row), rows.size()) << name;
    const nlohmann::json& languages = rows[static_cast<size_t>(row - 1)]["languages"];
    EXPECT_EQ(languages[1], text) << name << ": the layout's text is the row's English";
    for (size_t language = 1; language <= 3; ++language)
      EXPECT_FALSE(languages[language].get<std::string>().empty()) << name << " language " << language;
    EXPECT_NE(languages[3], languages[1]) << name << ": the Thai text is the English one";
  }
  EXPECT_GE(labels, 17) << "prompt, sign-in, terms, nickname, download and box labels";
}

TEST_F(TitleLookTest, ABoxTakesEveryTapAndTheErrorBoxCoversTheRetryBox) {
  ServeBundles(kTitleBundles);
  StartTitle();
  ASSERT_TRUE(RunUntilState(TitleStateEnum::ChooseLoginState));
  Frame();
  ASSERT_TRUE(IsActive("Canvas/LoginButtons"));

  bool retried = false;
  Manager()->SetMessageBox(2, [&retried] { retried = true; });
  Frame();
  Tap("Canvas/LoginButtons/GuestLogin");
  EXPECT_EQ(Manager()->Info().LoginPlatform(), eLoginPlatform::None) << "a button behind the box was tapped";
  EXPECT_EQ(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState);

  Manager()->SetErrorMessage(static_cast<ErrorCode>(3));
  Frame();
  ASSERT_TRUE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
  Tap("Canvas/TitleMessageBox/Panel/Retry");
  EXPECT_FALSE(retried) << "the retry button beneath the error box was tapped";
  EXPECT_TRUE(IsActive("Canvas/TitleMessageBox"));
  // Nothing of the retry box shows beside the error box: its panel lies inside the error box's.
  const platform::ui::Rect error = WorldRect("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel");
  const platform::ui::Rect retry = WorldRect("Canvas/TitleMessageBox/Panel");
  EXPECT_LE(error.x, retry.x);
  EXPECT_LE(error.y, retry.y);
  EXPECT_GE(error.x + error.width, retry.x + retry.width);
  EXPECT_GE(error.y + error.height, retry.y + retry.height);

  Tap("Canvas/ErrorBoxRoot/ErrorMsgBox/Panel/Ok");
  EXPECT_FALSE(IsActive("Canvas/ErrorBoxRoot/ErrorMsgBox"));
  Tap("Canvas/TitleMessageBox/Panel/Retry");
  EXPECT_TRUE(retried);
  EXPECT_FALSE(IsActive("Canvas/TitleMessageBox"));
  Tap("Canvas/LoginButtons/GuestLogin");
  EXPECT_NE(Manager()->CurrentState(), TitleStateEnum::ChooseLoginState) << "the buttons work again";
}

}  // namespace
