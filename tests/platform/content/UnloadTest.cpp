/*
 * Checks what outlives a content bundle: objects and assets handed out before Unload() keep
 * working, while the bundle itself refuses further requests. The fixture writes a small bundle
 * with one template and one image, and tests reach it through Open(). Each test takes what it
 * needs from the open bundle, unloads it and then examines what is left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using ::testing::HasSubstr;

// The reference uses the id "back" while the object is named "Back", so a target named "Back"
// shows that the id was resolved. The panel and the child's RawImage both use the same Face asset.
constexpr std::string_view kCard = R"({
  "name": "Card",
  "components": [{"type": "TestPanel", "fields": {"_picture": {"asset": "Face"}, "_target": {"object": "back"}}}],
  "children": [{"name": "Back", "id": "back", "components": [{"type": "RawImage", "fields": {"texture": {"asset": "Face"}}}]}]
})";

class UnloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    // Width 3 and height 5 differ, so a swap of the two would show.
    WriteBundle(file_, "portrait", {{"Card.template.json", Text(kCard)}, {"Face.png", MakePng(3, 5)}});
  }

  std::shared_ptr<platform::Bundle> Open() {
    auto opened = platform::Bundle::OpenFile(file_);
    if (!opened) throw std::runtime_error(opened.Error());
    return *opened;
  }

  // Declared first because file_ is built from it; being destroyed last, it also outlives the
  // engine and its objects.
  TempFolder folder_;
  std::filesystem::path file_ = folder_ / "portrait";
  platform::Engine engine_;
};

TEST_F(UnloadTest, KeepsInstantiatedObjectsAndLoadedAssetsAlive) {
  std::shared_ptr<platform::Bundle> bundle = Open();
  auto card = bundle->Instantiate("Card");
  auto face = bundle->LoadAsset<platform::ui::Texture>("Face");
  ASSERT_TRUE(card && face);
  // Watches the texture without owning it, so expired() turns true when the last owner lets go.
  std::weak_ptr<platform::ui::Texture> faceAlive = *face;

  bundle->Unload();
  bundle.reset();
  std::filesystem::remove(file_);  // nothing reads the file any more
  engine_.Step(0.02);

  auto* panel = (*card)->GetComponent<TestPanel>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->_picture, nullptr);
  EXPECT_EQ(panel->_picture->Width(), 3);
  EXPECT_EQ(panel->_picture, *face);
  EXPECT_EQ(panel->_target->Name(), "Back");
  EXPECT_EQ((*face)->Height(), 5);

  face->reset();
  EXPECT_FALSE(faceAlive.expired()) << "the objects still hold the texture";
  platform::Destroy(*card);
  EXPECT_TRUE(faceAlive.expired()) << "and let it go with them";
}

TEST_F(UnloadTest, ATemplateLoadedBeforeUnloadStillMakesCopies) {
  std::shared_ptr<platform::Bundle> bundle = Open();
  auto card = bundle->LoadAsset<platform::Template>("Card");
  ASSERT_TRUE(card) << card.Error();
  bundle->Unload();
  auto copy = (*card)->Instantiate();
  ASSERT_TRUE(copy) << copy.Error();
  EXPECT_EQ((*copy)->GetComponent<TestPanel>()->_picture->Width(), 3);
}

TEST_F(UnloadTest, AnUnloadedBundleRefusesRequestsUntilOpenedAgain) {
  std::shared_ptr<platform::Bundle> bundle = Open();
  auto first = bundle->LoadAsset("Face");
  ASSERT_TRUE(first);
  EXPECT_EQ(bundle->LoadAsset("Face")->get(), first->get()) << "loaded once while open";
  bundle->Unload();
  EXPECT_FALSE(bundle->IsLoaded());
  auto refused = bundle->LoadAsset("Face");
  ASSERT_FALSE(refused);
  EXPECT_THAT(refused.Error(), HasSubstr("unloaded"));
  EXPECT_FALSE(bundle->Instantiate("Card"));
  EXPECT_FALSE(bundle->Validate().empty());

  auto again = Open()->LoadAsset("Face");
  ASSERT_TRUE(again);
  // `first` still owns the old asset, so its address cannot have been reused for the new one.
  EXPECT_NE(again->get(), first->get()) << "opening again loads afresh";
}

}  // namespace
}  // namespace content_test
