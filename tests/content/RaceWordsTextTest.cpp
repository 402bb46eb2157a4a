/*
 * Checks that the words shown around a race come back in the player's language. The real table
 * bundle is copied into the test's folder and loaded, the running styles found in it are gathered
 * into a set, and each one is looked up through the localization texts. Fixed samples and the
 * count-down's last word follow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/tables/LocalizationManager.h"
#include "core/tables/TableManager.h"
#include "core/tables/UITextRows.h"
#include "platform/content/BundleName.h"
#include "tests/content/ContentFixture.h"

namespace content_test {
namespace {

// The running styles of the shipped horse table and the count-down's last word read in the player's
// language from the shipped UI texts; a style without a row keeps the table's word.
TEST_F(ContentTest, RunningStylesAndTheCountDownReadInEachLanguage) {
  const auto from = platform::BundlePath(GALLOP_BUNDLE_DIR, "table");
  const auto to = platform::BundlePath(folder.Path(), "table");
  ASSERT_TRUE(from && to);
  // With overwrite_existing a table bundle already at the target is replaced; without it copy_file
  // throws when the file exists.
  std::filesystem::copy_file(*from, *to, std::filesystem::copy_options::overwrite_existing);
  TableManager* tables = TableManager::Instance();
  ASSERT_TRUE(tables->LoadTable().Ok());
  std::set<std::string> kinds;
  // Rows are read from 1 up to the first one without a horse. The set drops repeats and sorts, so
  // the comparison below doesn't depend on row order.
  for (int32_t row = 1; const auto horse = tables->GetHorseData(row); ++row) kinds.insert(horse->HorseKind());
  EXPECT_EQ(kinds, (std::set<std::string>{"Closer", "Front runner", "Runner", "Stalker"}));

  for (const std::string& kind : kinds) {
    texts->SetLanguage(eLanguage::English);
    EXPECT_EQ(HorseKindText(*texts, kind), kind);
    for (eLanguage language : {eLanguage::Vietnamese, eLanguage::Thai}) {
      texts->SetLanguage(language);
      const std::string shown = HorseKindText(*texts, kind);
      EXPECT_FALSE(shown.empty()) << kind;
      EXPECT_NE(shown, kind) << kind << " stays English in " << static_cast<int>(language);
    }
  }
  struct Case {
    eLanguage language;
    std::string kind, shown;
  };
  const Case cases[] = {{eLanguage::Vietnamese, "Closer", "Bứt tốc cuối"},
                        {eLanguage::Thai, "Front runner", "ออกนำ"},
                        {eLanguage::Vietnamese, "Sprinter", "Sprinter"},
                        {eLanguage::Thai, "", ""}};
  for (const Case& c : cases) {
    texts->SetLanguage(c.language);
    EXPECT_EQ(HorseKindText(*texts, c.kind), c.shown) << c.kind;
  }

  const std::pair<eLanguage, const char*> go[] = {
      {eLanguage::English, "GO!"}, {eLanguage::Vietnamese, "CHẠY!"}, {eLanguage::Thai, "ไป!"}};
  for (const auto& [language, shown] : go) {
    texts->SetLanguage(language);
    EXPECT_EQ(UITextOr(*texts, kCountDownGoRow, "GO!"), shown);
  }
  // The language stays as last set, so the test puts English back after the Thai pass.
  texts->SetLanguage(eLanguage::English);
}

}  // namespace
}  // namespace content_test
