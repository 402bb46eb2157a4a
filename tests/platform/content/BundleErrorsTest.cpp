/*
 * Checks that wrong bundle names, damaged files, bad manifests and failed asset lookups are
 * refused with errors that say what is wrong. The opening tests write their input into a
 * TempFolder with WriteAll or WriteBundle, open it with OpenFile or OpenFolder, and look for a
 * fragment of the message, so a change of wording in the loader has to be matched here. The lookup
 * tests share a fixture that opens one bundle before each test and then ask it for assets by name
 * and type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/engine/Engine.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

TEST(BundleName, AcceptsOneOrTwoSegmentsOfTheAllowedCharacters) {
  for (const char* name : {"lobbyui", "track/3", "map/stadium_01", "ui-effect", "a"}) {
    EXPECT_TRUE(platform::CheckBundleName(name)) << name;
  }
}

TEST(BundleName, RefusesHostileAndMalformedNames) {
  // The length of 3 keeps the zero byte and the b; read as a plain C string this would end at "a",
  // which is an allowed name.
  const std::string nul("a\0b", 3);
  // "a/b/c" has one segment too many, "a//b" and "a/" have an empty one, and "map/.x" holds a dot.
  // The elements are spelled as std::string because a braced list in a range-for needs one type,
  // and a C string could not carry the zero byte.
  for (const std::string& name :
       {std::string("../x"), std::string("/abs"), std::string("a\\b"), std::string(""), std::string(".."),
        std::string("a/../b"), std::string("a/b/c"), std::string("a//b"), std::string("a/"),
        std::string("Lobby"), std::string("x y"), std::string("é"), std::string("map/.x"), nul,
        std::string(200, 'a')}) {
    platform::Status status = platform::CheckBundleName(name);
    EXPECT_FALSE(status) << name;
    // BundlePath has to refuse by itself, so that a caller that skips CheckBundleName still gets
    // no path.
    EXPECT_FALSE(platform::BundlePath("/data", name)) << name;
  }
  EXPECT_THAT(platform::CheckBundleName("../x").Error(), HasSubstr("'../x'"));
}

TEST(BundleName, ResolvesInsideTheFolder) {
  // Nothing here creates /data/bundles, so the path has to come from the two strings alone.
  auto path = platform::BundlePath("/data/bundles", "track/3");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, std::filesystem::path("/data/bundles/track/3"));
}

TEST(BundleOpen, GivesClearErrorsForFilesThatAreNotBundles) {
  RegisterTestTypes();
  TempFolder folder;
  WriteBundle(folder / "good", "good", {{"A.template.json", Text(R"({"name": "A"})")}});
  const platform::Bytes good = ReadAll(folder / "good");
  WriteAll(folder / "garbage", Text("this is not a zip archive at all, just text"));
  // A zip keeps its directory of entries at the end, so the first half has lost it.
  WriteAll(folder / "truncated",
           platform::Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)));
  platform::Bytes flipped = good;
  // XOR with 0xff inverts all eight bits, so the byte changes whatever it was.
  flipped[flipped.size() / 3] ^= 0xff;  // inside the compressed data or its headers
  WriteAll(folder / "flipped", flipped);
  WriteAll(folder / "empty", {});
  WriteBundle(folder / "nomanifest-src", "x", {});

  struct Case {
    const char* file;
    const char* message;
  };
  // c.file serves twice, as the file to open and as text the error must contain. "missing" is
  // never written while "empty" exists with no bytes, and the two must give different messages.
  for (const Case& c : {Case{"missing", "not found"}, Case{"garbage", "not a readable bundle"},
                        Case{"truncated", "not a readable bundle"}, Case{"empty", "not a readable bundle"}}) {
    auto bundle = platform::Bundle::OpenFile(folder / c.file);
    ASSERT_FALSE(bundle) << c.file;
    EXPECT_THAT(bundle.Error(), HasSubstr(c.message)) << c.file;
    EXPECT_THAT(bundle.Error(), HasSubstr(c.file));
  }
  // A damaged entry may still open; reading it must fail cleanly, never crash.
  if (auto bundle = platform::Bundle::OpenFile(folder / "flipped")) {
    std::vector<std::string> errors = (*bundle)->Validate();
    EXPECT_FALSE(errors.empty());
  }
}

TEST(BundleOpen, RefusesArchivesWithoutAReadableManifest) {
  TempFolder folder;
  WriteAll(folder / "plain" / "A.template.json", Text("{}"));
  auto plain = platform::Bundle::OpenFolder(folder / "plain");
  ASSERT_FALSE(plain);
  EXPECT_THAT(plain.Error(), HasSubstr("has no manifest.json"));

  struct Case {
    const char* manifest;
    const char* message;
  };
  // The manifests fail at different depths: "{" does not parse, format 99 parses but is not
  // supported, the array is valid JSON of the wrong shape, and the last has a good format but an
  // unknown kind. WriteAll replaces the file each round, so one folder is enough.
  for (const Case& c :
       {Case{"{", "malformed JSON"}, Case{R"({"format": 99})", "unsupported bundle format"},
        Case{R"([1, 2])", "not a bundle manifest"},
        Case{R"({"format": 1, "assets": {"A": {"kind": "spell", "entry": "A"}}})", "known 'kind'"}}) {
    WriteAll(folder / "bad" / "manifest.json", Text(c.manifest));
    auto bundle = platform::Bundle::OpenFolder(folder / "bad");
    ASSERT_FALSE(bundle) << c.manifest;
    EXPECT_THAT(bundle.Error(), HasSubstr(c.message));
  }
}

TEST(BundleOpen, AFolderBundleNeverReadsOutsideItsFolder) {
  RegisterTestTypes();
  TempFolder folder;
  // This file really exists one level above the bundle folder, so a refusal cannot be explained by
  // a missing file.
  WriteAll(folder / "secret.template.json", Text(R"({"name": "Secret"})"));
  WriteAll(
      folder / "inner" / "manifest.json",
      Text(R"({"format": 1, "assets": {"Secret": {"kind": "template", "entry": "../secret.template.json"},
                                           "Abs": {"kind": "template", "entry": "/etc/passwd"}}})"));
  auto bundle = platform::Bundle::OpenFolder(folder / "inner");
  // Opening succeeds although both entries point outside; the paths are judged when an asset is
  // loaded.
  ASSERT_TRUE(bundle) << bundle.Error();
  for (const char* name : {"Secret", "Abs"}) {
    auto asset = (*bundle)->LoadAsset(name);
    ASSERT_FALSE(asset) << name;
    EXPECT_THAT(asset.Error(), HasSubstr("not a path inside the folder"));
  }
}

// Opens a fresh "commonui" bundle for each test. Broken.png gets the texture kind from its suffix
// while its bytes are plain text, so packing accepts it and the fault shows up on loading.
class BundleLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    WriteBundle(folder_ / "commonui", "commonui",
                {{"Box.template.json", Text(R"({"name": "Box"})")},
                 {"Icon.png", MakePng(2, 2)},
                 {"Broken.png", Text("not a png")}});
    auto opened = platform::Bundle::OpenFile(folder_ / "commonui");
    // A fatal failure in SetUp keeps the test body from running, so the tests may use bundle_
    // without checking it.
    ASSERT_TRUE(opened) << opened.Error();
    bundle_ = *opened;
  }

  // Members are destroyed in reverse order, so the bundle and the engine are gone before the
  // folder with the file is deleted.
  TempFolder folder_;
  platform::Engine engine_;
  std::shared_ptr<platform::Bundle> bundle_;
};

TEST_F(BundleLookupTest, AMissingAssetNamesTheBundleAndTheAsset) {
  auto asset = bundle_->LoadAsset("Nope");
  ASSERT_FALSE(asset);
  EXPECT_THAT(asset.Error(), HasSubstr("'commonui'"));
  EXPECT_THAT(asset.Error(), HasSubstr("'Nope'"));
  EXPECT_FALSE(bundle_->Instantiate("Nope"));
  EXPECT_FALSE(bundle_->LoadScene("Nope"));
}

TEST_F(BundleLookupTest, AWrongTypeNamesWhatTheAssetIsAndWhatWasAsked) {
  auto texture = bundle_->LoadAsset<platform::ui::Texture>("Box");
  ASSERT_FALSE(texture);
  EXPECT_THAT(texture.Error(), HasSubstr("'Box'"));
  EXPECT_THAT(texture.Error(), HasSubstr("template"));
  EXPECT_THAT(texture.Error(), HasSubstr("platform::ui::Texture"));

  auto notTemplate = bundle_->Instantiate("Icon");
  ASSERT_FALSE(notTemplate);
  EXPECT_THAT(notTemplate.Error(), HasSubstr("platform::ui::Texture"));
  EXPECT_THAT(notTemplate.Error(), HasSubstr("not a platform::Template"));

  auto font = bundle_->LoadAsset<platform::ui::Font>("Icon");
  EXPECT_FALSE(font);
  // Icon has by now been refused as a template and as a font, and must still load as the texture
  // it is.
  EXPECT_TRUE(bundle_->LoadAsset<platform::ui::Texture>("Icon")) << "a failed typed request changes nothing";
}

TEST_F(BundleLookupTest, ABrokenAssetNamesItsFile) {
  auto broken = bundle_->LoadAsset("Broken");
  ASSERT_FALSE(broken);
  EXPECT_THAT(broken.Error(), HasSubstr("Broken.png"));
  EXPECT_THAT(broken.Error(), HasSubstr("not a PNG"));
}

}  // namespace
}  // namespace content_test
