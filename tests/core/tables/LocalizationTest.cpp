/*
 * Checks how the localization manager settles its language, loads its text tables and fills
 * labels. Most tests make a manager of their own over a preferences file in a temporary folder and
 * read the tables from fixture texts; two go further, one through a real bundle and one through
 * the application's singleton. The title table comes with the manager's creation, while the other
 * tables and the font arrive with LoadLocalizationAsset, so what a lookup returns depends on which
 * of the two steps has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/data/GameEnums.h"
#include "core/tables/LocalizationManager.h"
#include "platform/services/AppServices.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Texture.h"
#include "tests/core/tables/BundleFixture.h"
#include "tests/core/tables/FixtureSource.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::SystemLanguage;
using ::testing::HasSubstr;

// A label as the pages hold one: its text and font.
struct FakeLabel {
  // The lookups accept this plain struct, so SetText and SetFont are all they ask of a label.
  void SetText(std::string value) { text = std::move(value); }
  void SetFont(LabelFont value) { font = std::move(value); }

  std::string text;
  LabelFont font;
};

class LocalizationTest : public ::testing::Test {
 protected:
  // Gives a manager with only the title table filled; the other tables stay empty until
  // LoadLocalizationAsset. The device language matters only when the preferences hold no usable
  // choice.
  std::unique_ptr<LocalizationManager> Make(SystemLanguage device = SystemLanguage::English) {
    return std::make_unique<LocalizationManager>(preferences, device, FixtureSource().Source());
  }
  std::unique_ptr<LocalizationManager> MakeLoaded(eLanguage language) {
    auto manager = Make();
    manager->SetLanguage(language);
    EXPECT_TRUE(manager->LoadLocalizationAsset(FixtureSource().Source(), Fonts()).Ok());
    return manager;
  }
  FontSource Fonts() {
    // Answers for one font name and gives null for others, so a test also fails if the manager
    // asks for the wrong font.
    return [this](std::string_view name) { return name == "utm-cafeta" ? vietnameseFont : nullptr; };
  }

  // Declared before the preferences, whose path is built from it, and therefore also removed after
  // them.
  TempFolder folder;
  platform::Preferences preferences{folder.Path() / "preferences.json"};
  LabelFont vietnameseFont = std::make_shared<platform::ui::Font>("utm-cafeta");
  LabelFont labelFont = std::make_shared<platform::ui::Font>("label-own");
};

TEST_F(LocalizationTest, TheLanguageIsSettledAtCreation) {
  struct Case {
    int32_t stored;  // 0: nothing stored
    SystemLanguage device;
    eLanguage expected;
  };
  // The stored numbers are those of eLanguage, where 2 is Vietnamese and 3 is Thai. A stored 2 on
  // a Thai device stays Vietnamese, while a stored 7 is dropped and the device decides.
  const Case cases[] = {
      {0, SystemLanguage::Thai, eLanguage::Thai},
      {0, SystemLanguage::Vietnamese, eLanguage::Vietnamese},
      {0, SystemLanguage::English, eLanguage::English},
      {0, SystemLanguage::Other, eLanguage::English},  // Korean, Japanese, ...
      {0, SystemLanguage::Unknown, eLanguage::English},
      {2, SystemLanguage::Thai, eLanguage::Vietnamese},  // a stored choice stands
      {3, SystemLanguage::English, eLanguage::Thai},
      // Korean is never offered and 7 was never written: detected again.
      {static_cast<int32_t>(eLanguage::Korean), SystemLanguage::Thai, eLanguage::Thai},
      {7, SystemLanguage::Vietnamese, eLanguage::Vietnamese},
      {-1, SystemLanguage::Other, eLanguage::English},
  };
  for (const Case& c : cases) {
    // The cases share one preferences file, and each manager writes its language there, so the
    // result of the case before has to be cleared.
    preferences.DeleteAll();
    if (c.stored != 0) preferences.SetInt("Language", c.stored);
    const auto manager = Make(c.device);
    EXPECT_EQ(manager->Language(), c.expected) << c.stored;
    // Saved at once: a second reader of the file sees it.
    EXPECT_EQ(platform::Preferences(preferences.File()).GetInt("Language"), static_cast<int32_t>(c.expected))
        << c.stored;
  }
}

TEST_F(LocalizationTest, SetLanguageStoresTheChoice) {
  auto manager = Make();
  manager->SetLanguage(eLanguage::Vietnamese);
  EXPECT_EQ(manager->Language(), eLanguage::Vietnamese);
  EXPECT_EQ(platform::Preferences(preferences.File()).GetInt("Language"), 2);
}

TEST_F(LocalizationTest, TextsAreLookedUpByPositionInTheLanguagesColumn) {
  auto manager = MakeLoaded(eLanguage::English);
  FakeLabel label;
  manager->GetUITextLocalization(label, 7);
  EXPECT_EQ(label.text, "Greenfield");
  manager->GetErrorLocalization(label, static_cast<int32_t>(ErrorCode::NOT_ENOUGH_GOLD));  // the 101st row
  EXPECT_EQ(label.text, "Not enough gold.");
  EXPECT_EQ(manager->GetMessageLocalization(2), "The connection to the server was lost.\nReconnect?");

  // No reload is needed after the switch: the rows hold the texts of all languages, and the
  // current language only picks the column.
  manager->SetLanguage(eLanguage::Thai);
  manager->GetUITextLocalization(label, 7);
  EXPECT_EQ(label.text, "กรีนฟิลด์");
  manager->GetGuideLocalization(label, 1);
  EXPECT_EQ(label.text, "เลือกสนามเพื่อเข้า");
  manager->GetVelkoErrorLocalization(label, 3);
  EXPECT_EQ(label.text, "รหัสผ่านไม่ตรงกัน");
  manager->GetTitleLocalization(label, 3);
  EXPECT_EQ(label.text, "แตะเพื่อเริ่ม");

  // Outside a table: an empty text, not the label's old one.
  manager->GetUITextLocalization(label, 10);
  EXPECT_EQ(label.text, "");
  EXPECT_EQ(manager->GetMessageLocalization(0), "");
}

TEST_F(LocalizationTest, RowsCountByPositionNotByTheirOwnNumber) {
  // The rows carry the numbers 50 and 1 but stand first and second, so position 1 must give
  // "fifty". Each row has four texts, and the second is the English one.
  const std::string table = R"({"UITextLocalizationList": [
      {"index": 50, "languages": ["", "fifty", "", ""]}, {"index": 1, "languages": ["", "one", "", ""]}]})";
  auto manager = Make();
  manager->LoadLocalizationAsset(FixtureSource().Replace("UITextLocalization", table).Source());
  EXPECT_EQ(manager->Text(LocalizationTable::UIText, 1), "fifty");
  EXPECT_EQ(manager->Text(LocalizationTable::UIText, 2), "one");
  // With two rows, position 50 is outside the table, although a row calls itself 50.
  EXPECT_EQ(manager->Text(LocalizationTable::UIText, 50), "");
}

TEST_F(LocalizationTest, AnErrorCodeWithoutATextShowsTheGenericErrorText) {
  auto manager = MakeLoaded(eLanguage::English);
  // The error table has 307 rows, so 308 is the first code past it, and -1 and 0 lie before it.
  // The codes 2 and 150 are inside the table and still have to fall back to the generic text.
  for (int32_t code : {-1, 0, 2, 150, 308, 100000}) {
    EXPECT_EQ(manager->ErrorText(code), "An unknown error occurred.") << code;
  }
  EXPECT_EQ(manager->VelkoErrorText(99), "An unknown error occurred.");

  // Before the bundle tables load there is not even that row.
  EXPECT_EQ(Make()->ErrorText(101), "Error 101");
}

TEST_F(LocalizationTest, TheFontRule) {
  struct Case {
    eLanguage language;
    bool fontLoaded;
    bool takesVietnameseFont;
  };
  // The font is replaced only when the language is Vietnamese and the font was loaded; in the
  // other combinations the label keeps what it had.
  const Case cases[] = {
      {eLanguage::Vietnamese, true, true},
      {eLanguage::Vietnamese, false, false},  // no font to take: the label keeps its own
      {eLanguage::English, true, false},
      {eLanguage::Thai, true, false},
  };
  for (const Case& c : cases) {
    auto manager = Make();
    manager->SetLanguage(c.language);
    // An empty FontSource stands for a load that brings the texts but no font.
    manager->LoadLocalizationAsset(FixtureSource().Source(), c.fontLoaded ? Fonts() : FontSource());
    const LabelFont expected = c.takesVietnameseFont ? vietnameseFont : labelFont;
    for (int step = 0; step < 6; ++step) {
      // Each step gets a new label with its own font, so a replacement made by one call cannot
      // hide that the next one made none.
      FakeLabel label{"", labelFont};
      switch (step) {
        case 0:
          manager->GetUITextLocalization(label, 1);
          break;
        case 1:
          manager->GetErrorLocalization(label, 101);
          break;
        case 2:
          manager->GetMessageLocalization(label, 1);
          break;
        case 3:
          manager->GetGuideLocalization(label, 1);
          break;
        case 4:
          manager->GetVelkoErrorLocalization(label, 1);
          break;
        default:
          manager->ChangeFont(label);
          break;
      }
      EXPECT_EQ(label.font, expected) << static_cast<int>(c.language) << " step " << step;
    }
    // The title texts never change the font.
    FakeLabel title{"", labelFont};
    manager->GetTitleLocalization(title, 1);
    EXPECT_EQ(title.font, labelFont);
  }
}

TEST_F(LocalizationTest, ReloadingKeepsOneCopyAndLeavesTheTitleTable) {
  auto manager = MakeLoaded(eLanguage::English);
  ASSERT_TRUE(manager->LoadLocalizationAsset(FixtureSource().Source()).Ok());
  // A reload replaces rows instead of adding to them; appending would give 614 here.
  EXPECT_EQ(manager->RowCount(LocalizationTable::Error), 307u);
  EXPECT_EQ(manager->RowCount(LocalizationTable::UIText), 9u);

  manager->ClearLocalizationAsset();
  EXPECT_EQ(manager->RowCount(LocalizationTable::Message), 0u);
  // The title table was read at creation and no load would bring it back, so clearing the other
  // tables leaves its three rows alone.
  EXPECT_EQ(manager->RowCount(LocalizationTable::Title), 3u);
}

TEST_F(LocalizationTest, MissingOrMalformedTextTablesAreReported) {
  auto manager = MakeLoaded(eLanguage::English);
  // A row needs four texts, one for each language column, and this one has three.
  const std::string threeTexts = R"({"GuideLocalizationList": [{"index": 1, "languages": ["a", "b", "c"]}]})";
  const TableLoadReport report = manager->LoadLocalizationAsset(
      FixtureSource().Remove("MessageLocalization").Replace("GuideLocalization", threeTexts).Source());
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0], "table asset \"MessageLocalization\": missing");
  EXPECT_THAT(report.errors[1],
              HasSubstr("table asset \"GuideLocalization\": row 1: field \"languages\": expected 4"));
  // What those tables held before stays; the others reloaded.
  EXPECT_EQ(manager->GetMessageLocalization(1), "Do you want to quit the game?");
  // The old row is still there; had the short row been accepted, the English column would read
  // "b".
  EXPECT_EQ(manager->Text(LocalizationTable::Guide, 1), "Pick a stadium to enter.");
}

TEST_F(LocalizationTest, AMissingTitleTableIsReportedAndReadsEmpty) {
  // The title table is read in the constructor, which has no result to return, so the failure is
  // kept in TitleLoadReport().
  const LocalizationManager manager(preferences, SystemLanguage::English,
                                    FixtureSource().Remove("TitleLocalization").Source());
  EXPECT_EQ(manager.TitleLoadReport().errors.size(), 1u);
  EXPECT_EQ(manager.Text(LocalizationTable::Title, 1), "");
}

TEST_F(LocalizationTest, QuitEmptiesEveryTable) {
  auto manager = MakeLoaded(eLanguage::English);
  // Quitting goes further than ClearLocalizationAsset, which leaves the title table filled.
  manager->OnApplicationQuit();
  for (auto table : {LocalizationTable::Error, LocalizationTable::UIText, LocalizationTable::Title}) {
    EXPECT_EQ(manager->RowCount(table), 0u);
  }
  // Singleton state belongs to the whole process, so it is put back before later tests ask for an
  // instance.
  SingletonLifetime::ResetForTests();
}

// The game's way: the five tables and the font from the bundle "localization".
TEST_F(LocalizationTest, TextsAndFontLoadFromTheBundle) {
  // While this object lives, the persistent-data folder is its own, and that is where the bundle
  // is written and looked for. The manager's preferences stay in the fixture's folder.
  const BundleFolder bundles;
  std::vector<BundleFolder::Entry> entries;
  for (const char* name : {"ErrorLocalization", "MessageLocalization", "UITextLocalization",
                           "GuideLocalization", "VelkoErrorLocalization"}) {
    entries.push_back({platform::AssetKind::Data, name, *BundleFolder::FixtureText(name)});
  }
  // The font file is binary, but an entry carries its bytes in a string, so it is read the same
  // way as the texts.
  auto font = platform::ReadTextFile(std::string(GALLOP_TABLE_FIXTURES) +
                                     "/../../../../content/localization/utm-cafeta.ttf");
  ASSERT_TRUE(font.has_value());
  entries.push_back({platform::AssetKind::Font, "utm-cafeta", *font});
  bundles.Write("localization", entries);

  auto manager = Make();
  manager->SetLanguage(eLanguage::Vietnamese);
  // Without arguments the tables and the font come from the bundle instead of from sources handed
  // in by the test.
  const TableLoadReport report = manager->LoadLocalizationAsset();
  ASSERT_TRUE(report.Ok()) << report.errors.front();
  EXPECT_EQ(manager->RowCount(LocalizationTable::Error), 307u);
  EXPECT_EQ(manager->Text(LocalizationTable::UIText, 2), "Cửa hàng");
  FakeLabel label;
  manager->GetUITextLocalization(label, 1);
  ASSERT_NE(label.font, nullptr);

  // A second load after the pass through "Loading" reopens the bundle and keeps one copy of each row.
  AssetBundleLoader::UnLoadAssetBundle();
  ASSERT_TRUE(manager->LoadLocalizationAsset().Ok());
  EXPECT_EQ(manager->RowCount(LocalizationTable::UIText), 9u);

  // Without the bundle every table is reported and keeps its rows.
  AssetBundleLoader::UnLoadAssetBundle();
  // Removed only after the unload, so that the next load has to open the file again and finds it
  // gone.
  std::filesystem::remove(bundles.Path() / "localization");
  const TableLoadReport missing = manager->LoadLocalizationAsset();
  // One error for each of the five tables; the font, gone as well, adds none of its own.
  ASSERT_EQ(missing.errors.size(), 5u);
  EXPECT_THAT(missing.errors[0], HasSubstr("table asset \"ErrorLocalization\": bundle 'localization'"));
  EXPECT_EQ(manager->RowCount(LocalizationTable::UIText), 9u);
}

// The application's instance reads the shared preferences, the device's locale and the built-in texts.
TEST_F(LocalizationTest, TheSingletonSettlesFromTheDevice) {
  const char* before = std::getenv("LC_ALL");
  // The value is copied because the setenv below may invalidate the pointer from getenv. The
  // pointer itself is used later only to tell an unset variable from an empty one.
  const std::string saved = before != nullptr ? before : "";
  ::setenv("LC_ALL", "th_TH.UTF-8", 1);
  // Set before Instance(), which reads the shared preferences at creation. The folder is new and
  // holds no stored language, so the locale decides.
  platform::SetPersistentDataFolder(folder.Path() / "persistent");
  LocalizationManager::SetBuiltInSource(FixtureSource().Source());

  LocalizationManager* manager = LocalizationManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Language(), eLanguage::Thai);
  // The detected language is saved at once here too, as 3 for Thai.
  EXPECT_EQ(platform::Preferences::Shared().GetInt("Language"), 3);
  EXPECT_EQ(manager->Text(LocalizationTable::Title, 2), "กำลังดาวน์โหลด...");

  // The fixture knows nothing of the singleton, so the test itself drops the instance and then
  // takes back the source and the folder.
  LocalizationManager::ResetForTests();
  LocalizationManager::SetBuiltInSource({});
  platform::SetPersistentDataFolder({});
  if (before != nullptr) {
    ::setenv("LC_ALL", saved.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

}  // namespace
