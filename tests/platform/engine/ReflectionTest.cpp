/*
 * Exercises the registry through which component fields are read and written, methods called and
 * components created, all by name. Registry() fills the program-wide registry with the test types;
 * the fixture puts a Page and a Label on one object, and its Set sends a FieldValue through the
 * type-erased setter, so that a test can then compare the real members. Page's methods append to a
 * list, which shows what was called, with which converted argument and in what order. The
 * EngineRegistry tests build local registries instead, so their deliberate mistakes leave the
 * shared one alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Component;
using platform::FieldKind;
using platform::FieldValue;
using platform::GameObject;
using platform::MethodArg;
using platform::TypeRegistry;
using ::testing::HasSubstr;

// int8_t ends at 127, so a Tab cannot hold 200, and the tests expect that value to be refused as
// out of range.
enum class Tab : std::int8_t { Dia = 0, Gold = 1, Vip = 2 };

struct Texture : platform::Asset {
  using Asset::Asset;
};
// Has the same shape as Texture, so when a Texture field refuses it, only the asset's type can be
// the reason.
struct Sound : platform::Asset {
  using Asset::Asset;
};

class Label : public Component {
 public:
  std::string text;
};

class Page : public Component {
 public:
  std::int32_t count = 0;
  std::int64_t gold = 0;
  float speed = 0.0f;
  double ratio = 0.0;
  bool shown = false;
  std::string title;
  Tab tab = Tab::Dia;
  glm::vec2 size{0.0f};
  glm::vec3 origin{0.0f};
  glm::vec4 margin{0.0f};
  // glm::quat takes w first, so this is the identity rotation.
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  platform::Color tint;
  GameObject* root = nullptr;
  Label* label = nullptr;
  platform::Weak<Label> weakLabel;
  std::shared_ptr<Texture> picture;
  std::vector<Label*> lines;
  std::vector<std::int32_t> numbers;

  // Not registered as a field, so the registry does not see it. Entries hold the argument after
  // conversion: an int32 2 sent to SetSpeed is written as "SetSpeed 2.000000", since
  // std::to_string prints a float with six decimals.
  std::vector<std::string> calls;
  void SetOriginScrollPos() { calls.push_back("SetOriginScrollPos"); }
  void SetCount(std::int32_t value) { calls.push_back("SetCount " + std::to_string(value)); }
  void SetSpeed(float value) { calls.push_back("SetSpeed " + std::to_string(value)); }
  void SetTitle(const std::string& value) { calls.push_back("SetTitle " + value); }
  void SetShown(bool value) { calls.push_back(value ? "SetShown true" : "SetShown false"); }
  void OnShopPage(Tab value) { calls.push_back("OnShopPage " + std::to_string(static_cast<int>(value))); }
};

// Registered with Page as its base, so a lookup on this type also finds the inherited fields, and
// those are listed ahead of products.
class ShopPage : public Page {
 public:
  std::int32_t products = 0;
};

// Registered once for the whole program, as the application does.
TypeRegistry& Registry() {
  // The initialiser of a local static runs once, at the first call. This matters because
  // registering a type again empties its field list, as the last test shows.
  static bool registered = [] {
    TypeRegistry& types = platform::Types();
    types.Register<Label>("TestLabel").Field("text", &Label::text);
    // count has to stay the first field, as a later test expects AllFields() to begin with it.
    types.Register<Page>("TestPage")
        .Field("count", &Page::count)
        .Field("gold", &Page::gold)
        .Field("speed", &Page::speed)
        .Field("ratio", &Page::ratio)
        .Field("shown", &Page::shown)
        .Field("title", &Page::title)
        .Field("tab", &Page::tab)
        .Field("size", &Page::size)
        .Field("origin", &Page::origin)
        .Field("margin", &Page::margin)
        .Field("turn", &Page::turn)
        .Field("tint", &Page::tint)
        .Field("root", &Page::root)
        .Field("label", &Page::label)
        .Field("weakLabel", &Page::weakLabel)
        .Field("picture", &Page::picture)
        .Field("lines", &Page::lines)
        .Field("numbers", &Page::numbers)
        .Method("SetOriginScrollPos", &Page::SetOriginScrollPos)
        .Method("SetCount", &Page::SetCount)
        .Method("SetSpeed", &Page::SetSpeed)
        .Method("SetTitle", &Page::SetTitle)
        .Method("SetShown", &Page::SetShown)
        .Method("OnShopPage", &Page::OnShopPage);
    // Has to follow the registration of Page, because Base throws std::logic_error when the base
    // is not yet in the registry.
    types.Register<ShopPage>("TestShopPage").Base<Page>().Field("products", &ShopPage::products);
    return true;
  }();
  (void)registered;
  return platform::Types();
}

class EngineReflection : public ::testing::Test {
 protected:
  // types is declared ahead of engine, so the registry is filled before the engine is built and
  // before components are added.
  EngineReflection() : types(Registry()) {
    object = engine.CreateGameObject("Page");
    page = object->AddComponent<Page>();
    label = object->AddComponent<Label>();
  }

  // Both lookups are dereferenced directly, so field must be a name registered for TestPage.
  platform::Status Set(const char* field, const FieldValue& value) {
    return types.Find("TestPage")->FindField(field)->Set(*page, value);
  }

  TypeRegistry& types;
  platform::Engine engine;
  GameObject* object = nullptr;
  Page* page = nullptr;
  Label* label = nullptr;
};

TEST_F(EngineReflection, EveryFieldKindIsSetThroughTheTypeErasedSetter) {
  auto texture = std::make_shared<Texture>("logo");
  EXPECT_TRUE(Set("count", 7));
  // 2^40 needs more than 32 bits, so the value would come back changed if it were narrowed on the
  // way.
  EXPECT_TRUE(Set("gold", std::int64_t{1} << 40));
  EXPECT_TRUE(Set("speed", 3));  // a whole number serves a float
  EXPECT_TRUE(Set("ratio", 0.25));
  EXPECT_TRUE(Set("shown", true));
  EXPECT_TRUE(Set("title", "Lobby"));
  // Enums are set from plain whole numbers: 2 is stored as Tab::Vip.
  EXPECT_TRUE(Set("tab", 2));
  EXPECT_TRUE(Set("size", glm::vec2(1.0f, 2.0f)));
  EXPECT_TRUE(Set("origin", glm::vec3(1.0f, 2.0f, 3.0f)));
  EXPECT_TRUE(Set("margin", glm::vec4(1.0f)));
  EXPECT_TRUE(Set("turn", platform::Euler(0.0f, 90.0f, 0.0f)));
  EXPECT_TRUE(Set("tint", platform::Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_TRUE(Set("root", object));
  EXPECT_TRUE(Set("label", label));
  EXPECT_TRUE(Set("weakLabel", label));
  EXPECT_TRUE(Set("picture", texture));
  // The null in the middle must keep its place, so the field ends up with three elements, not two.
  EXPECT_TRUE(Set("lines", FieldValue::List{label, nullptr, label}));
  EXPECT_TRUE(Set("numbers", FieldValue::List{1, 2, 3}));

  EXPECT_EQ(page->count, 7);
  EXPECT_EQ(page->gold, std::int64_t{1} << 40);
  EXPECT_EQ(page->speed, 3.0f);
  EXPECT_EQ(page->ratio, 0.25);
  EXPECT_TRUE(page->shown);
  EXPECT_EQ(page->title, "Lobby");
  EXPECT_EQ(page->tab, Tab::Vip);
  EXPECT_EQ(page->origin, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(page->tint, (platform::Color{1.0f, 0.5f, 0.0f, 1.0f}));
  EXPECT_EQ(page->root, object);
  EXPECT_EQ(page->label, label);
  EXPECT_EQ(page->weakLabel.Get(), label);
  EXPECT_EQ(page->picture, texture);
  EXPECT_EQ(page->lines, (std::vector<Label*>{label, nullptr, label}));
  EXPECT_EQ(page->numbers, (std::vector<std::int32_t>{1, 2, 3}));

  const platform::FieldInfo* lines = types.Find("TestPage")->FindField("lines");
  // A list field reports the kind of its elements; that it is a list is told by isList alone.
  EXPECT_EQ(lines->Type().kind, FieldKind::ComponentRef);
  EXPECT_TRUE(lines->Type().isList);
  EXPECT_TRUE(lines->Type().accepts(*label));
  EXPECT_FALSE(lines->Type().accepts(*page));
  EXPECT_EQ(*types.Find("TestPage")->FindField("title")->Get(*page).Get<std::string>(), "Lobby");
}

TEST_F(EngineReflection, ValuesThatDoNotFitAreRefusedAndChangeNothing) {
  // These differ from the defaults, so a refused value that still cleared or partly overwrote a
  // field would be noticed at the end.
  page->count = 5;
  page->numbers = {9};
  page->label = label;
  struct Case {
    const char* field;
    FieldValue value;
    const char* message;
  };
  // 2^31 is 2147483648, one more than the largest int32, so it is the first value that must fail.
  // 1e300 fits a double but not a float, which ends near 3.4e38. The number 1 is no bool and the
  // text "7" is no number, so nothing is converted loosely. In the list {1, "two"} the message
  // names index 1, and the good element before it must not be stored either.
  const std::vector<Case> cases = {
      {"count", std::int64_t{1} << 31, "out of range"},
      {"count", 1.5, "whole number"},
      {"count", "7", "whole number"},
      {"tab", 200, "out of range"},
      {"speed", 1e300, "out of range"},
      {"shown", 1, "bool"},
      {"title", nullptr, "text"},
      {"origin", glm::vec2(1.0f), "vec3"},
      {"root", label, "object reference"},
      {"label", page, "Label, got a"},
      {"picture", std::make_shared<Sound>("click"), "Texture asset, got a"},
      {"numbers", FieldValue::List{1, "two"}, "[1]"},
      {"lines", label, "list"},
  };
  for (const Case& c : cases) {
    platform::Status status = Set(c.field, c.value);
    EXPECT_FALSE(status.IsOk()) << c.field;
    EXPECT_THAT(status.Error(), HasSubstr(c.field)) << "the message names the field";
    EXPECT_THAT(status.Error(), HasSubstr(c.message));
  }
  EXPECT_EQ(page->count, 5);
  EXPECT_EQ(page->numbers, std::vector<std::int32_t>{9});
  EXPECT_EQ(page->label, label);
  EXPECT_EQ(page->picture, nullptr);
}

TEST_F(EngineReflection, CallingByNameReachesOnlyRegisteredOperations) {
  EXPECT_TRUE(platform::SendMessage(*object, "SetOriginScrollPos"));
  EXPECT_TRUE(platform::SendMessage(*object, "SetCount", MethodArg{std::int32_t{4}}));
  // An int32 is accepted where the method takes a float.
  EXPECT_TRUE(platform::SendMessage(*object, "SetSpeed", MethodArg{std::int32_t{2}}));
  EXPECT_TRUE(platform::SendMessage(*object, "SetTitle", MethodArg{std::string("Shop")}));
  EXPECT_TRUE(platform::SendMessage(*object, "SetShown", MethodArg{true}));
  // Invoke addresses one component, while SendMessage starts from the object. The int32 1 arrives
  // in the method as Tab::Gold.
  EXPECT_TRUE(types.Invoke(*page, "OnShopPage", MethodArg{std::int32_t{1}}));
  EXPECT_THAT(page->calls, ::testing::ElementsAre("SetOriginScrollPos", "SetCount 4", "SetSpeed 2.000000",
                                                  "SetTitle Shop", "SetShown true", "OnShopPage 1"));

  // Components do have an Update callback, but it was not registered as a method, so its name
  // leads nowhere.
  platform::Status unknown = platform::SendMessage(*object, "Update");
  EXPECT_THAT(unknown.Error(), HasSubstr("no component of 'Page' has a registered operation Update"));
  platform::Status wrongArgument = platform::SendMessage(*object, "SetCount", MethodArg{std::string("4")});
  EXPECT_THAT(wrongArgument.Error(), HasSubstr("takes an int32, not a string"));
  platform::Status missingArgument = platform::SendMessage(*object, "SetTitle");
  EXPECT_THAT(missingArgument.Error(), HasSubstr("takes a string, not no argument"));

  class Unregistered : public Component {};
  // Holds no Page, so the operation that exists on the other object must not be found here.
  GameObject* bare = engine.CreateGameObject("Bare");
  Unregistered* unregistered = bare->AddComponent<Unregistered>();
  EXPECT_FALSE(platform::SendMessage(*bare, "SetOriginScrollPos"));
  EXPECT_THAT(types.Invoke(*unregistered, "SetOriginScrollPos").Error(), HasSubstr("not registered"));
  // Six calls succeeded above, so the refused ones left no entry.
  EXPECT_EQ(page->calls.size(), 6u);
}

TEST_F(EngineReflection, ComponentsAreCreatedByRegisteredName) {
  Component* made = object->AddComponent("TestShopPage");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<ShopPage*>(made), nullptr);
  EXPECT_TRUE(made->IsActiveAndEnabled()) << "added to a running object, it went live at once";
  {
    // Lives only in this block: its destructor puts the previous log sink back.
    LogCapture log;
    EXPECT_EQ(object->AddComponent("NoSuchComponent"), nullptr);
    EXPECT_THAT(log.messages, ::testing::ElementsAre(HasSubstr("NoSuchComponent")));
  }

  // A type shares its registered base's fields and operations.
  const platform::TypeInfo* shop = types.Find<ShopPage>();
  EXPECT_NE(shop->FindField("products"), nullptr);
  EXPECT_NE(shop->FindField("title"), nullptr);
  EXPECT_EQ(shop->AllFields().front()->Name(), "count");
  // made is a ShopPage, but SetTitle was registered for Page, so the call has to reach the base's
  // methods.
  EXPECT_TRUE(types.Invoke(*made, "SetTitle", MethodArg{std::string("x")}));
}

TEST_F(EngineReflection, EveryRegisteredTypeIsConsistent) {
  // Covers whatever the shared registry holds at this moment, so a type that another test of the
  // same program has registered is checked too.
  for (const auto& type : types) {
    SCOPED_TRACE(type->Name());
    EXPECT_EQ(types.Find(type->Name()), type.get());
    EXPECT_EQ(types.Find(type->Type()), type.get());
    // Without an instance only the lookups by name and by type can be checked.
    if (!type->CanCreate()) continue;
    std::unique_ptr<Component> made = type->Create();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(type->IsInstance(*made));
    EXPECT_EQ(types.FindFor(*made), type.get());
    for (const platform::FieldInfo* field : type->AllFields()) {
      // What a fresh component holds can be written back.
      EXPECT_TRUE(field->Set(*made, field->Get(*made))) << field->Name();
    }
  }
}

TEST(EngineRegistry, RegistrationMistakesThrow) {
  TypeRegistry types;
  types.Register<Label>("Label").Field("text", &Label::text);
  EXPECT_THROW(types.Register<Page>("Label"), std::logic_error) << "a name taken by another type";
  EXPECT_THROW(types.Register<Label>("OtherName"), std::logic_error) << "a type under another name";
  // The first Field call is valid; the repeated name in the second one has to throw.
  EXPECT_THROW(types.Register<Page>("Page").Field("count", &Page::count).Field("count", &Page::count),
               std::logic_error);
  TypeRegistry withoutBase;
  // Each registry stands alone: Page is known to the shared one but not to this empty one.
  EXPECT_THROW(withoutBase.Register<ShopPage>("ShopPage").Base<Page>(), std::logic_error)
      << "a base must be registered first";
}

TEST(EngineRegistry, RegisteringAgainStartsAfresh) {
  TypeRegistry types;
  // The pointer is kept across the second Register on purpose. Equal addresses mean that a
  // TypeInfo pointer held elsewhere stays usable, though what it describes is replaced: the text
  // field is gone.
  const platform::TypeInfo* first = &types.Register<Label>("Label").Field("text", &Label::text).Info();
  const platform::TypeInfo* second = &types.Register<Label>("Label").Info();
  EXPECT_EQ(first, second);
  EXPECT_TRUE(second->OwnFields().empty());
  EXPECT_EQ(types.Count(), 1u);
}

}  // namespace
}  // namespace engine_test
