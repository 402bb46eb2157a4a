/*
 * Tests the key and value store that keeps strings and integers in a JSON file. Each test works on
 * a file in its own folder and often opens a second store on it, so that it checks what reached
 * the disk and not just what is in memory. The cases cover unusual text, damaged files, values of
 * other types and saves that fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder_.Path() / "preferences.json"; }
  TempFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveARestartOfTheStore) {
  {
    Preferences prefs(File());
    EXPECT_TRUE(prefs.SetString("id", "a1b2c3"));
    EXPECT_TRUE(prefs.SetInt("platform", 2));
    EXPECT_TRUE(prefs.SetInt("Language", -7));
    EXPECT_TRUE(prefs.SetString("ключ \xF0\x9F\x90\x8E", "giá trị ภาษาไทย"));
    // The lengths are given because both texts contain a zero byte, where a plain C string would
    // end. The key has 7 bytes and the value 5.
    EXPECT_TRUE(prefs.SetString(std::string("nul\0key", 7), std::string("a\0b\"\\", 5)));
    EXPECT_TRUE(prefs.SetInt("gone", 1));
    EXPECT_TRUE(prefs.DeleteKey("gone"));
  }
  Preferences reopened(File());
  EXPECT_EQ(reopened.GetString("id"), "a1b2c3");
  EXPECT_EQ(reopened.GetInt("platform"), 2);
  EXPECT_EQ(reopened.GetInt("Language"), -7);
  EXPECT_EQ(reopened.GetString("ключ \xF0\x9F\x90\x8E"), "giá trị ภาษาไทย");
  EXPECT_EQ(reopened.GetString(std::string("nul\0key", 7)), std::string("a\0b\"\\", 5));
  EXPECT_FALSE(reopened.HasKey("gone"));
  EXPECT_EQ(reopened.GetInt("gone", 5), 5);
}

TEST_F(PreferencesTest, KeysShareOneNameSpaceAndTheOtherTypeReadsAsDefault) {
  Preferences prefs(File());
  prefs.SetInt("BGM", 0);
  // The key exists but holds an integer, so the string read gives the default and does not convert
  // 0 to text.
  EXPECT_EQ(prefs.GetString("BGM", "none"), "none");
  prefs.SetString("BGM", "on");
  EXPECT_EQ(prefs.GetInt("BGM", 1), 1);
  EXPECT_EQ(prefs.GetString("BGM"), "on");
  EXPECT_EQ(prefs.GetInt("EffectSound", 1), 1);
  EXPECT_FALSE(prefs.HasKey("EffectSound"));
}

TEST_F(PreferencesTest, InvalidUtf8IsRefusedAndChangesNothing) {
  Preferences prefs(File());
  prefs.SetString("id", "kept");
  // C3 opens a two-byte character, but the bracket after it is no continuation byte, so the text
  // is refused and the old value stays.
  EXPECT_FALSE(prefs.SetString("id", "\xC3("));
  EXPECT_FALSE(prefs.SetInt("\xED\xA0\x80", 1));  // a surrogate
  // C0 AF is a two-byte spelling of the slash, which UTF-8 forbids because one byte is enough.
  EXPECT_FALSE(prefs.SetString("overlong", "\xC0\xAF"));
  // A new store reads the file again, so this proves that the refused calls left the saved value
  // alone.
  EXPECT_EQ(Preferences(File()).GetString("id"), "kept");
  EXPECT_FALSE(Preferences(File()).HasKey("overlong"));
}

TEST_F(PreferencesTest, CorruptOrOddFilesReadAsEmptyAndAreRepairedByTheNextSave) {
  const std::string cases[] = {
      "",
      "{\"id\": \"abc\"",  // cut short
      "[1, 2, 3]",
      "\xFF\xFE garbage",
      "{\"s\": \"\xC3(\"}",  // invalid UTF-8 inside a string
  };
  for (const std::string& text : cases) {
    ASSERT_TRUE(WriteTextFileAtomically(File(), text));
    Preferences prefs(File());
    // The second text does contain id but is cut short; nothing is salvaged from a file that
    // doesn't parse as a whole.
    EXPECT_FALSE(prefs.HasKey("id")) << text;
    EXPECT_TRUE(prefs.SetInt("platform", 1)) << text;
    EXPECT_EQ(Preferences(File()).GetInt("platform"), 1) << text;
  }
}

TEST_F(PreferencesTest, EntriesOfTypesItCannotHoldAreSkipped) {
  // The number 4294967296 is 2 to the power of 32, one more than 32 bits can hold. It is skipped,
  // not cut down to 0, and true is not read as 1.
  ASSERT_TRUE(WriteTextFileAtomically(
      File(), R"({"ok": 3, "big": 4294967296, "real": 1.5, "list": [1], "obj": {}, "yes": true, "s": "t"})"));
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("ok"), 3);
  EXPECT_EQ(prefs.GetString("s"), "t");
  for (const char* key : {"big", "real", "list", "obj", "yes"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheChangeInMemory) {
  Preferences prefs(folder_.Path() / "missing-parent-is-a-file" / "preferences.json");
  { std::ofstream blocker(folder_.Path() / "missing-parent-is-a-file"); }
  EXPECT_FALSE(prefs.SetInt("platform", 3));
  EXPECT_EQ(prefs.GetInt("platform"), 3);
}

TEST_F(PreferencesTest, SharedFollowsThePersistentDataFolder) {
  TempFolder other;
  SetPersistentDataFolder(folder_.Path());
  Preferences& shared = Preferences::Shared();
  shared.SetString("id", "first");
  SetPersistentDataFolder(other.Path());
  EXPECT_EQ(&Preferences::Shared(), &shared);
  // The same object must notice that the folder has changed and drop the values it read from the
  // old one.
  EXPECT_FALSE(shared.HasKey("id"));
  SetPersistentDataFolder(folder_.Path());
  EXPECT_EQ(Preferences::Shared().GetString("id"), "first");
  // Ends the override, which would otherwise point later tests at a folder that is about to be
  // deleted.
  SetPersistentDataFolder({});
}

}  // namespace
}  // namespace platform
