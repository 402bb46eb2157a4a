#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/platform/engine/Probe.h"

namespace engine_test {
namespace {

using platform::Engine;
using platform::Euler;
using platform::GameObject;
using platform::Transform;

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_LT(platform::Angle(actual, expected), 0.01f);
}

class EngineTransform : public ::testing::Test {
 protected:
  // A parent at (10, 0, 0), turned 90 degrees to the right, scaled 2.
  EngineTransform() {
    parent = &engine.CreateGameObject("Parent")->GetTransform();
    parent->SetPosition({10.0f, 0.0f, 0.0f});
    parent->SetRotation(Euler(0.0f, 90.0f, 0.0f));
    parent->SetLocalScale(2.0f);
  }

  Engine engine;
  Transform* parent = nullptr;
};

TEST_F(EngineTransform, WorldPlacementUnderARotatedScaledParent) {
  Transform& child = engine.CreateGameObject("Child", parent)->GetTransform();
  child.SetLocalPosition({1.0f, 0.0f, 0.0f});
  child.SetLocalRotation(Euler(0.0f, 90.0f, 0.0f));
  child.SetLocalScale(0.5f);

  // Local +x under a right turn points along world -z, twice as long.
  ExpectNear(child.Position(), {10.0f, 0.0f, -2.0f});
  ExpectSameRotation(child.Rotation(), Euler(0.0f, 180.0f, 0.0f));
  EXPECT_FLOAT_EQ(child.LossyScale(), 1.0f);
  ExpectNear(child.Forward(), {0.0f, 0.0f, -1.0f});

  child.SetPosition({10.0f, 4.0f, 0.0f});
  ExpectNear(child.LocalPosition(), {0.0f, 2.0f, 0.0f});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3.0f, -1.0f, 2.0f})), {3.0f, -1.0f, 2.0f});
}

TEST_F(EngineTransform, ReparentingKeepsWorldOrLocalPlacement) {
  Transform& mover = engine.CreateGameObject("Mover")->GetTransform();
  mover.SetPosition({1.0f, 2.0f, 3.0f});
  mover.SetRotation(Euler(0.0f, 30.0f, 0.0f));
  mover.SetLocalScale(3.0f);

  ASSERT_TRUE(mover.SetParent(parent, true));
  ExpectNear(mover.Position(), {1.0f, 2.0f, 3.0f});
  ExpectSameRotation(mover.Rotation(), Euler(0.0f, 30.0f, 0.0f));
  EXPECT_NEAR(mover.LossyScale(), 3.0f, kTolerance);
  EXPECT_NEAR(mover.LocalScale(), 1.5f, kTolerance);

  const glm::vec3 local = mover.LocalPosition();
  ASSERT_TRUE(mover.SetParent(nullptr, false));
  ExpectNear(mover.Position(), local);
  EXPECT_EQ(mover.Parent(), nullptr);
  EXPECT_EQ(mover.GetGameObject().GetScene(), engine.ActiveScene());
}

TEST_F(EngineTransform, SiblingOrderAndChildrenByIndex) {
  for (const char* name : {"a", "b", "c"}) engine.CreateGameObject(name, parent);
  auto order = [this] {
    std::string names;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
      names += parent->GetChild(i)->GetGameObject().Name();
    return names;
  };
  EXPECT_EQ(order(), "abc");
  EXPECT_EQ(parent->GetChild(3), nullptr);

  Transform* c = parent->Find("c");
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cab");
  EXPECT_EQ(c->GetSiblingIndex(), 0u);
  c->SetAsLastSibling();
  EXPECT_EQ(order(), "abc");
  parent->Find("a")->SetSiblingIndex(1);
  EXPECT_EQ(order(), "bac");
  parent->Find("b")->SetSiblingIndex(99);
  EXPECT_EQ(order(), "acb") << "an index past the end means last";

  // Roots are ordered in their scene the same way.
  GameObject* other = engine.CreateGameObject("Other");
  other->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(engine.ActiveScene()->GetRoot(0), other);
}

TEST_F(EngineTransform, FindFollowsAPathOfChildNames) {
  GameObject* a = engine.CreateGameObject("A", parent);
  GameObject* b = a->CreateChild("B");
  GameObject* c = b->CreateChild("C");
  c->SetActive(false);
  EXPECT_EQ(parent->Find("A/B/C"), &c->GetTransform()) << "inactive children are found";
  EXPECT_EQ(parent->Find("A/B"), &b->GetTransform());
  for (const char* bad : {"", "A/X", "A//B", "/A", "A/B/", "B"}) {
    EXPECT_EQ(parent->Find(bad), nullptr) << bad;
  }
  EXPECT_EQ(engine.Find("Parent/A/B"), b);
  EXPECT_EQ(engine.Find("Parent/A/B/C"), nullptr) << "the engine's Find wants active objects";
}

TEST_F(EngineTransform, ImpossibleMovesAreRefused) {
  LogCapture quiet;
  Transform& child = engine.CreateGameObject("Child", parent)->GetTransform();
  EXPECT_FALSE(parent->SetParent(&child)) << "into its own subtree";
  EXPECT_FALSE(parent->SetParent(parent));

  GameObject prefab("Prefab");
  GameObject* prefabChild = prefab.CreateChild("PrefabChild");
  EXPECT_FALSE(prefabChild->GetTransform().SetParent(parent)) << "out of a detached tree";
  EXPECT_FALSE(child.SetParent(&prefab.GetTransform())) << "into a detached tree";
  EXPECT_FALSE(prefab.GetTransform().SetParent(parent)) << "a detached root is owned by its holder";
  EXPECT_FALSE(prefabChild->GetTransform().SetParent(nullptr));
  EXPECT_EQ(child.Parent(), parent);
  EXPECT_EQ(prefabChild->GetTransform().Parent(), &prefab.GetTransform());
}

}  // namespace
}  // namespace engine_test
