/*
 * Tests Engine::Instantiate in its two forms: copying a template or scene object, and taking over
 * a tree passed by unique_ptr. A copy clones every component, then references that point inside
 * the source tree lead to the matching parts of the copy, while references to outside objects are
 * kept. Wiring, Counter and Opaque stand for components copied through registered fields, copied
 * by their own Clone, and not copyable at all. A failed call returns null and leaves the scene as
 * it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Component;
using platform::Engine;
using platform::GameObject;

// Wired only through its registered fields; copied by the default Clone.
class Wiring : public Component {
 public:
  GameObject* target = nullptr;
  Wiring* peer = nullptr;
  platform::Transform* anchor = nullptr;
  std::vector<GameObject*> items;
  std::int32_t level = 0;
  std::int32_t unregistered = 0;  // not wired, so not copied
};

// Copies itself, including state nobody registered.
class Counter : public Component {
 public:
  int count = 0;
  // The copy constructor carries `count` over, so this type needs no registration.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(*this); }
};

// Neither registered nor given its own Clone, so instantiating a tree that contains it fails.
class Opaque : public Component {};

// The static's initialiser runs on the first call only, so any test can call this first, in any
// order, and the type is still registered once.
void RegisterWiring() {
  static const bool registered = [] {
    platform::Types()
        .Register<Wiring>("TestWiring")
        .Field("target", &Wiring::target)
        .Field("peer", &Wiring::peer)
        .Field("anchor", &Wiring::anchor)
        .Field("items", &Wiring::items)
        .Field("level", &Wiring::level);
    return true;
  }();
  (void)registered;
}

TEST(EngineInstantiate, CopiesTheTreeAndPointsInnerReferencesAtTheCopy) {
  RegisterWiring();
  Engine engine;
  GameObject* outside = engine.CreateGameObject("Outside");

  // Built directly and not through the engine, so it belongs to no scene and acts as a template.
  GameObject prefab("Page");
  prefab.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  GameObject* button = prefab.CreateChild("Button");
  GameObject* hidden = prefab.CreateChild("Hidden");
  hidden->SetActive(false);
  Wiring* wiring = prefab.AddComponent<Wiring>();
  Wiring* buttonWiring = button->AddComponent<Wiring>();
  wiring->target = button;
  // The root refers to a component on its child, so this reference can only be redirected once the
  // child's copy exists.
  wiring->peer = buttonWiring;
  wiring->anchor = &hidden->GetTransform();
  // One reference into the tree, one out of it and one null: the three cases that redirecting has
  // to tell apart.
  wiring->items = {button, outside, nullptr};
  wiring->level = 3;
  wiring->unregistered = 9;
  // The enabled flag is not a registered field of Wiring, yet the copy must keep it.
  buttonWiring->SetEnabled(false);
  prefab.AddComponent<Counter>()->count = 5;

  GameObject* parent = engine.CreateGameObject("Canvas");
  GameObject* copy = engine.Instantiate(prefab, &parent->GetTransform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Page");
  EXPECT_EQ(copy->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  GameObject* copiedButton = &copy->GetTransform().Find("Button")->GetGameObject();
  GameObject* copiedHidden = &copy->GetTransform().Find("Hidden")->GetGameObject();
  EXPECT_FALSE(copiedHidden->ActiveSelf());

  auto* copied = copy->GetComponent<Wiring>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->target, copiedButton);
  EXPECT_EQ(copied->peer, copiedButton->GetComponent<Wiring>());
  EXPECT_EQ(copied->anchor, &copiedHidden->GetTransform());
  EXPECT_EQ(copied->items, (std::vector<GameObject*>{copiedButton, outside, nullptr}))
      << "references outside the tree stay as they are";
  EXPECT_EQ(copied->level, 3);
  // The template holds 9; the copy shows the member's default, because only registered fields are
  // carried over.
  EXPECT_EQ(copied->unregistered, 0);
  EXPECT_FALSE(copiedButton->GetComponent<Wiring>()->Enabled());
  EXPECT_EQ(copy->GetComponent<Counter>()->count, 5);

  // The template is untouched.
  EXPECT_EQ(wiring->target, button);
  EXPECT_TRUE(prefab.IsDetached());
}

TEST(EngineInstantiate, ACopyOfASceneObjectIsIndependent) {
  RegisterWiring();
  Engine engine;
  GameObject* original = engine.CreateGameObject("Original");
  // A reference to itself. If the copy still pointed at the original, it would dangle after the
  // Destroy below.
  original->AddComponent<Wiring>()->target = original;
  GameObject* copy = engine.Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Wiring>()->target, copy);
  engine.Destroy(original);
  EXPECT_TRUE(copy->GetComponent<Wiring>()->IsActiveAndEnabled());
}

TEST(EngineInstantiate, FailuresPlaceNothing) {
  Engine engine;
  LogCapture log;
  GameObject prefab("Broken");
  // The component that cannot be cloned sits on a child, so the failure arises below the root, and
  // the root must not be placed either.
  prefab.CreateChild("Child")->AddComponent<Opaque>();
  GameObject* copy = engine.Instantiate(prefab);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
  GameObject otherTemplate("Other");
  // `prefab` is in no scene, so nothing can be placed under its Transform.
  EXPECT_EQ(engine.Instantiate(otherTemplate, &prefab.GetTransform()), nullptr) << "not under a template";
  EXPECT_EQ(engine.ActiveScene()->RootCount(), 0u);
  // One message for each of the two failed calls.
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_THAT(log.messages[0], ::testing::HasSubstr("Opaque cannot be cloned"));
  EXPECT_THAT(log.messages[1], ::testing::HasSubstr("not in a scene"));
}

TEST(EngineInstantiate, BuiltTreesAreAdoptedWithoutCopying) {
  RegisterWiring();
  Engine engine;
  auto built = std::make_unique<GameObject>("Built");
  Wiring* wiring = built->AddComponent<Wiring>();
  EXPECT_FALSE(wiring->IsActiveAndEnabled());
  GameObject* placed = engine.Instantiate(std::move(built));
  // The same address as before: the tree itself moved into the scene, so pointers taken while
  // building it stay valid.
  EXPECT_EQ(placed->GetComponent<Wiring>(), wiring);
  EXPECT_TRUE(wiring->IsActiveAndEnabled());
}

}  // namespace
}  // namespace engine_test
