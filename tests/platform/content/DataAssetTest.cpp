/*
 * Checks how a JSON data asset becomes a registered C++ record, and what is reported when it
 * can't. Each test registers the types, packs a settings text into a fresh bundle file, opens that
 * file and loads "Settings" from it, so the whole path from disk to object is covered. Bad
 * settings must not stop the bundle from opening; their errors are expected from the load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// Big is -(2^53 + 1), which a double can't hold, so it would come out as -9007199254740992 if the
// loader went through floating point. The second row leaves out its languages to show that a
// missing field keeps its default.
constexpr std::string_view kSettings = R"({
  "type": "TestSettings",
  "fields": {
    "IP": "127.0.0.1",
    "Port": 17000,
    "Big": -9007199254740993,
    "Ratio": 1.5,
    "On": true,
    "mood": 2,
    "turn": [0, 0, 0, 1],
    "area": {"size": [640, 360], "tint": "#ff8000"},
    "rows": [{"index": 1, "languages": ["a", "b", "c", "d"]}, {"index": 2}],
    "icon": {"asset": "Icon"}
  }
})";

// Icon is there for the settings to refer to, and Page serves as an existing asset of the wrong
// kind.
std::shared_ptr<platform::Bundle> OpenWith(const TempFolder& folder, std::string_view settings) {
  WriteBundle(folder / "table", "table",
              {{"Settings.asset.json", Text(settings)},
               {"Icon.png", MakePng(1, 1)},
               {"Page.template.json", Text("{}")}});
  auto bundle = platform::Bundle::OpenFile(folder / "table");
  // Throws because the fatal gtest assertions can't be used in a function that returns a value.
  if (!bundle) throw std::runtime_error(bundle.Error());
  return *bundle;
}

TEST(DataAsset, MapsJsonOntoTheRegisteredRecordWithNestedRecordsAndLists) {
  RegisterTestTypes();
  TempFolder folder;
  // The bundle pointer is a temporary that is gone after this statement, so the checks below also
  // need the asset to be usable without it.
  auto settings = OpenWith(folder, kSettings)->LoadAsset<TestSettings>("Settings");
  ASSERT_TRUE(settings) << settings.Error();
  const TestSettings& s = **settings;
  EXPECT_EQ(s.Name(), "Settings");
  EXPECT_EQ(s.IP, "127.0.0.1");
  EXPECT_EQ(s.Port, 17000);
  EXPECT_EQ(s.Big, -9007199254740993);
  EXPECT_FLOAT_EQ(s.Ratio, 1.5f);
  EXPECT_TRUE(s.On);
  EXPECT_EQ(s.mood, Mood::Eager);
  EXPECT_EQ(s.area.size, glm::vec2(640, 360));
  // The byte 0x80 is 128, so green is 128/255 and not exactly one half. With no alpha digits in
  // "#ff8000", alpha is expected to be 1.
  EXPECT_EQ(s.area.tint, (platform::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].languages, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s.rows[1].index, 2);
  EXPECT_TRUE(s.rows[1].languages.empty());
  ASSERT_NE(s.icon, nullptr);
  EXPECT_EQ(s.icon->Width(), 1);
}

TEST(DataAsset, MistakesNameTheFileAndLine) {
  RegisterTestTypes();
  struct Case {
    std::string json;
    const char* message;
  };
  // Line breaks in the texts are placed to test the reported line: "idx" follows two of them,
  // hence ":3:". The cases go from wrong fields and values, through an asset of the wrong kind, to
  // a wrong type or key of the asset itself.
  const std::vector<Case> cases = {
      {"{\"type\": \"TestSettings\",\n\"fields\": {\"Prot\": 1}}",
       "Settings.asset.json:2: unknown field 'Prot' of TestSettings"},
      {"{\"type\": \"TestSettings\", \"fields\": {\n\"Port\": \"17000\"}}",
       "Settings.asset.json:2: field 'Port': expected a whole number"},
      {"{\"type\": \"TestSettings\", \"fields\": {\"rows\": [\n{\"index\": 1},\n{\"idx\": 2}]}}",
       ":3: unknown field 'idx' of TestRow"},
      {"{\"type\": \"TestSettings\", \"fields\": {\"area\": [1, 2]}}",
       "the fields of TestArea must be an object"},
      {"{\"type\": \"TestSettings\", \"fields\": {\"icon\": {\"asset\": \"Page\"}}}",
       "expected a platform::ui::Texture asset"},
      {"{\"type\": \"Nobody\"}", "unknown record type 'Nobody'"},
      {"{\"type\": \"TestRow\"}", "TestRow is a nested record"},
      {"{\"fields\": {}}", "a data asset is {\"type\""},
      {"{\"type\": \"TestSettings\", \"extra\": 1}", "unknown key 'extra'"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    // No type is asked for, so a failure comes from the content and not from a mismatch with the
    // caller's type.
    auto asset = OpenWith(folder, c.json)->LoadAsset("Settings");
    ASSERT_FALSE(asset) << c.json;
    EXPECT_THAT(asset.Error(), HasSubstr(c.message)) << c.json;
  }
}

// Uses the same text that loads without error as TestSettings above, so the requested type is the
// only thing wrong.
TEST(DataAsset, AskingForAnotherRecordTypeIsAnError) {
  RegisterTestTypes();
  TempFolder folder;
  auto wrong = OpenWith(folder, kSettings)->LoadAsset<platform::ui::Texture>("Settings");
  ASSERT_FALSE(wrong);
  EXPECT_THAT(wrong.Error(), HasSubstr("is a content_test::TestSettings, not a platform::ui::Texture"));
}

}  // namespace
}  // namespace content_test
