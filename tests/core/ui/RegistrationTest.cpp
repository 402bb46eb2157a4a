/*
 * Checks that UI component types can be used by name alone, the way wired content uses them. One
 * test looks up types and their operations in the type registry; the other adds a list controller
 * by its type name, sets its fields by name and then exercises a copy. The names are strings, so a
 * mismatch shows up only when the tests run.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/ui/ScrollControllers.h"
#include "tests/core/ui/CoreUiFixture.h"

namespace core_ui_test {
namespace {

TEST_F(CoreUiTest, ContentCanCallTheOperationsThatItWires) {
  const struct {
    const char* type;
    std::vector<const char*> operations;
  } expected[] = {
      {"MessageBoxController", {}},
      {"ErrorBoxController", {"OnErrorBox", "OnOKBox", "OnVelkoErrorBox", "OnClose"}},
      {"GuideController", {"OnNext", "OnPrevious", "OnClose"}},
      {"ToggleObjectController", {"SetOppositeActive"}},
      {"HorizontalScrollController", {"StopMovement"}},
      {"VerticalScrollController", {"StopMovement"}},
      {"AScrollObject", {}},
  };
  // A type with no operations listed must still be registered.
  for (const auto& entry : expected) {
    const platform::TypeInfo* type = platform::Types().Find(entry.type);
    ASSERT_NE(type, nullptr) << entry.type;
    for (const char* operation : entry.operations)
      EXPECT_NE(type->FindMethod(operation), nullptr) << operation;
  }
  EXPECT_FALSE(platform::Types().Find("AScrollObject")->CanCreate()) << "pages derive their lines";
}

// A list template made by name and wired by field, as a bundle's template is: its copy scrolls its own
// content, and the copy's lines form its pool.
TEST_F(CoreUiTest, AScrollListTemplateCopiesWithItsWiring) {
  auto root = std::make_unique<GameObject>("List");
  RectTransform::Of(*root).SetSizeDelta({400, 300});
  platform::Component* list = root->AddComponent("VerticalScrollController");
  ASSERT_NE(list, nullptr);
  GameObject* contentObject = root->CreateChild("Content");
  RectTransform& content = RectTransform::Of(*contentObject);
  content.SetPlacement({0, 1}, {1, 1}, {0, 0}, {0, 0});
  content.SetPivot({0.5f, 1});
  // This points at the template's own content. The copy must refer to its own child instead, which
  // the address comparison below checks.
  Wire(*list, "content", &content);
  Wire(*list, "horizontal", false);

  auto* copy = Place(*root)->GetComponent<VerticalScrollController>();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->Content(), nullptr);
  EXPECT_EQ(&copy->Content()->GetGameObject(), engine.Find("Canvas/List/Content"));
  EXPECT_FALSE(copy->Horizontal());
  copy->Initialize(40, 40.0f, 6);
  // No layout group adds spacing here, so 40 entries of 40 units come to 1600.
  EXPECT_FLOAT_EQ(copy->Content()->Height(), 40.0f * 40.0f);
  EXPECT_FLOAT_EQ(content.Height(), 0.0f) << "the template is untouched";
}

}  // namespace
}  // namespace core_ui_test
