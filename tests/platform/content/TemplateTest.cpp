/*
 * Builds a page from a template that uses nearly every kind of field and reference, and checks the
 * objects that come out. The fixture writes the page, a second template and an image into one
 * bundle and opens it; each test instantiates the page and looks at another side of the result.
 * They cover the values and references in the copy, a template held in a field, events wired to
 * operations, and the independence of two copies. References must lead into the copy they belong
 * to, while assets are shared between copies.
 */
#include <gtest/gtest.h>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace content_test {
namespace {

using platform::GameObject;

// Several values sit at an edge on purpose. 2147483647 is the largest 32-bit integer, and
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives only if it is read as
// an integer. The null in "_items" must keep its place in the list. Of the two onClick calls one
// names the component and the other leaves it to be found by its operation.
constexpr std::string_view kPage = R"({
  "name": "Page",
  "id": "page",
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": 2,
  "components": [
    {"type": "TestPanel", "id": "panel", "fields": {
      "_target": {"object": "ok"},
      "_weakTarget": {"object": "hidden"},
      "_label": {"component": "caption"},
      "_button": {"object": "ok"},
      "_anchor": {"object": "hidden"},
      "_peer": {"component": "innerPanel"},
      "_items": [{"object": "ok"}, null, {"object": "page"}],
      "_numbers": [3, -1, 2147483647],
      "_colours": ["#ff000080", [0, 1, 0]],
      "_big": 9007199254740993,
      "_ratio": 0.25,
      "_flag": true,
      "_title": "Résumé",
      "_mood": 2,
      "_offset": [0.5, 0, -1],
      "_turn": [0, 0, 0, 1],
      "_tint": "#336699",
      "_picture": {"asset": "Icon"},
      "_prefab": {"asset": "Item"}
    }}
  ],
  "children": [
    {"name": "Header", "children": [
      {"name": "Caption", "components": [{"type": "Text", "id": "caption", "fields": {"text": "Hello"}}]}
    ]},
    {"name": "Ok", "id": "ok", "components": [
      {"type": "Button", "events": {"onClick": [
        {"object": "page", "component": "TestPanel", "operation": "OnPressed", "argument": 7},
        {"object": "page", "operation": "OnPressed", "argument": 8}
      ]}}
    ]},
    {"name": "Switch", "components": [
      {"type": "Toggle", "events": {"onValueChanged": [{"object": "page", "operation": "OnToggled"}]}}
    ]},
    {"name": "Hidden", "id": "hidden", "active": false, "components": [
      {"type": "TestPanel", "id": "innerPanel", "enabled": false}
    ]}
  ]
})";

// The image is 4 by 2, so that width and height cannot be swapped unnoticed.
class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestTypes();
    WriteBundle(folder_ / "lobbyui", "lobbyui",
                {{"Page.template.json", Text(kPage)},
                 {"Item.template.json", Text(R"({"name": "Item", "position": [0, 5, 0]})")},
                 {"Icon.png", MakePng(4, 2)}});
    auto opened = platform::Bundle::OpenFile(folder_ / "lobbyui");
    ASSERT_TRUE(opened) << opened.Error();
    bundle_ = *opened;
  }

  TempFolder folder_;
  platform::Engine engine_;
  std::shared_ptr<platform::Bundle> bundle_;
};

// The path may go down several levels, as in "Header/Caption". A missing child throws, which
// GoogleTest reports as a failure, so callers can use the reference at once.
GameObject& Child(GameObject& object, std::string_view path) {
  platform::Transform* found = object.GetTransform().Find(path);
  if (found == nullptr) throw std::runtime_error("no child " + std::string(path));
  return found->GetGameObject();
}

TEST_F(TemplateTest, InstantiatesNestedObjectsWithEveryReferenceResolvedIntoTheCopy) {
  GameObject* canvas = engine_.CreateGameObject("Canvas");
  auto made = bundle_->Instantiate("Page", &canvas->GetTransform());
  ASSERT_TRUE(made) << made.Error();
  GameObject& page = **made;
  EXPECT_EQ(page.GetTransform().Parent(), &canvas->GetTransform());
  EXPECT_EQ(page.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
  // Compared with a tolerance because the 90 degrees are turned into a quaternion and back, which
  // rounds.
  EXPECT_NEAR(platform::EulerAngles(page.GetTransform().LocalRotation()).y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(page.GetTransform().LocalScale(), 2.0f);

  GameObject& ok = Child(page, "Ok");
  GameObject& hidden = Child(page, "Hidden");
  auto* panel = page.GetComponent<TestPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->targetSetAtAwake) << "fields are wired before Awake";
  EXPECT_EQ(panel->_target, &ok);
  // "Hidden" is inactive, yet references to it, to its transform and to its disabled panel must
  // resolve like any other.
  EXPECT_EQ(panel->_weakTarget.Get(), &hidden);
  EXPECT_EQ(panel->_label, Child(page, "Header/Caption").GetComponent<platform::ui::Text>());
  EXPECT_EQ(panel->_label->GetText(), "Hello");
  EXPECT_EQ(panel->_button, ok.GetComponent<platform::ui::Button>());
  EXPECT_EQ(panel->_anchor, &hidden.GetTransform());
  EXPECT_EQ(panel->_peer, hidden.GetComponent<TestPanel>());
  EXPECT_EQ(panel->_items, (std::vector<GameObject*>{&ok, nullptr, &page}));
  EXPECT_EQ(panel->_numbers, (std::vector<std::int32_t>{3, -1, 2147483647}));
  ASSERT_EQ(panel->_colours.size(), 2u);
  // The last two digits are the alpha: hex 80 is 128, so 128 / 255, about 0.5. The second colour
  // is a list of three numbers and gets alpha 1.
  EXPECT_EQ(panel->_colours[0], (platform::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  EXPECT_EQ(panel->_colours[1], (platform::Color{0.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(panel->_big, 9007199254740993);
  EXPECT_FLOAT_EQ(panel->_ratio, 0.25f);
  EXPECT_TRUE(panel->_flag);
  EXPECT_EQ(panel->_title, "Résumé");
  EXPECT_EQ(panel->_mood, Mood::Eager);
  EXPECT_EQ(panel->_offset, glm::vec3(0.5f, 0.0f, -1.0f));
  // The template lists x, y, z, w, while this glm constructor takes w first, so [0, 0, 0, 1] is
  // the identity rotation.
  EXPECT_EQ(panel->_turn, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Hex 33, 66 and 99 are 51, 102 and 153, and divided by 255 they give 0.2, 0.4 and 0.6.
  EXPECT_EQ(panel->_tint, (platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
  ASSERT_NE(panel->_picture, nullptr);
  EXPECT_EQ(panel->_picture->Width(), 4);
  EXPECT_EQ(panel->_picture->Height(), 2);

  // Two separate flags: "active" belongs to the object and "enabled" to the component, and the
  // template turns off both.
  EXPECT_FALSE(hidden.ActiveSelf());
  EXPECT_FALSE(hidden.GetComponent<TestPanel>()->Enabled());
  EXPECT_TRUE(panel->IsActiveAndEnabled());
}

TEST_F(TemplateTest, ATemplateFieldMakesCopiesOfAnotherTemplate) {
  auto made = bundle_->Instantiate("Page");
  ASSERT_TRUE(made) << made.Error();
  // The field holds the template itself and not an object made from it, so a copy appears only
  // when Instantiate is called below.
  const std::shared_ptr<platform::Template>& item = (*made)->GetComponent<TestPanel>()->_prefab;
  ASSERT_NE(item, nullptr);
  auto row = item->Instantiate(&(*made)->GetTransform());
  ASSERT_TRUE(row) << row.Error();
  EXPECT_EQ((*row)->Name(), "Item");
  // The position is local to the parent, so the page's own position and scale do not show in it.
  EXPECT_EQ((*row)->GetTransform().LocalPosition(), glm::vec3(0, 5, 0));
}

TEST_F(TemplateTest, WiredEventsCallTheCopysOperations) {
  auto made = bundle_->Instantiate("Page");
  ASSERT_TRUE(made) << made.Error();
  auto* panel = (*made)->GetComponent<TestPanel>();
  Child(**made, "Ok").GetComponent<platform::ui::Button>()->Press();
  // Both calls run on one press, in the order they are listed.
  EXPECT_EQ(panel->pressed, (std::vector<std::int32_t>{7, 8}));
  Child(**made, "Switch").GetComponent<platform::ui::Toggle>()->SetIsOn(true);
  EXPECT_EQ(panel->toggled, std::vector<bool>{true}) << "a call without an argument gets the event's value";
}

TEST_F(TemplateTest, EachInstantiationIsAnIndependentCopySharingTheAssets) {
  auto first = bundle_->Instantiate("Page");
  auto second = bundle_->Instantiate("Page");
  // Both results are checked before either is opened below.
  ASSERT_TRUE(first && second);
  ASSERT_NE(*first, *second);
  auto* firstPanel = (*first)->GetComponent<TestPanel>();
  auto* secondPanel = (*second)->GetComponent<TestPanel>();
  // The ids are the same in both copies, so this shows that "ok" was resolved within the second
  // copy and not to the first one's button.
  EXPECT_EQ(secondPanel->_target, &Child(**second, "Ok"));
  EXPECT_EQ(firstPanel->_picture, secondPanel->_picture) << "assets are loaded once";
  // Only the second copy's button is pressed: its panel gets both calls, and the first panel must
  // get none.
  Child(**second, "Ok").GetComponent<platform::ui::Button>()->Press();
  EXPECT_TRUE(firstPanel->pressed.empty());
  EXPECT_EQ(secondPanel->pressed.size(), 2u);
  EXPECT_EQ(engine_.ActiveScene()->RootCount(), 2u)
      << "without a parent, copies go to the active scene's root";
}

}  // namespace
}  // namespace content_test
