/*
 * Checks that the 3D component types can be created and filled in by name, as content loading
 * needs, and that instantiated objects carry the same state. The fixture registers the types in a
 * registry of its own, so counts are exact. Fields are reached through TypeInfo and FieldInfo, and
 * each write reports whether the value had a fitting type. The clone test goes through the engine
 * and the default registry instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"

namespace platform {
namespace {

class Scene3dRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScene3dTypes(registry_); }
  TypeRegistry registry_;
};

TEST_F(Scene3dRegistryTest, EveryTypeCanBeMadeByNameWithItsFields) {
  const char* const names[] = {"Camera",    "MeshRenderer",   "Animator",   "BoxCollider",
                               "Rigidbody", "ParticleSystem", "AudioSource"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const TypeInfo* info = registry_.Find(name);
    // Asserted, not just expected, because the lines below dereference the result; the same goes
    // for the created component.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->CanCreate());
    std::unique_ptr<Component> made = registry_.Create(name);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(info->IsInstance(*made));
    EXPECT_FALSE(info->AllFields().empty());
    // Every field reads back what a fresh component holds, and accepts it again.
    for (const FieldInfo* field : info->AllFields()) {
      // Writing a field's own value back needs no knowledge of its type, so one loop covers every
      // field. It catches a getter and setter that disagree on type, or a setter that refuses the
      // default.
      EXPECT_TRUE(field->Set(*made, field->Get(*made)).IsOk()) << field->Name();
    }
  }
  // Equal counts mean the list above is complete: a newly registered type fails here until its
  // name is added.
  EXPECT_EQ(registry_.Count(), std::size(names));
  RegisterScene3dTypes(registry_);  // again: harmless
  EXPECT_EQ(registry_.Count(), std::size(names));
}

TEST_F(Scene3dRegistryTest, ContentWiresFieldsByName) {
  std::unique_ptr<Component> made = registry_.Create("BoxCollider");
  const TypeInfo& info = *registry_.Find("BoxCollider");
  EXPECT_TRUE(info.FindField("center")->Set(*made, glm::vec3(0.0f, 4.5f, 0.0f)).IsOk());
  EXPECT_TRUE(info.FindField("size")->Set(*made, glm::vec3(1.0f, 9.0f, 50.0f)).IsOk());
  EXPECT_TRUE(info.FindField("isTrigger")->Set(*made, true).IsOk());
  // C++ turns a string literal into true when a bool is wanted, so the value has to keep its own
  // type for this to be refused.
  EXPECT_FALSE(info.FindField("isTrigger")->Set(*made, "yes").IsOk());
  const auto& box = dynamic_cast<const BoxCollider&>(*made);
  EXPECT_EQ(box.Size(), glm::vec3(1.0f, 9.0f, 50.0f));
  EXPECT_TRUE(box.IsTrigger());

  std::unique_ptr<Component> source = registry_.Create("AudioSource");
  const TypeInfo& audio = *registry_.Find("AudioSource");
  auto clip = std::make_shared<AudioClip>("Click", 0.2f);
  EXPECT_TRUE(audio.FindField("clip")->Set(*source, FieldValue(clip)).IsOk());
  // Both are shared pointers to assets, so the field has to check the type of the object pointed
  // to.
  EXPECT_FALSE(audio.FindField("clip")->Set(*source, FieldValue(std::make_shared<Mesh>("NotAClip"))).IsOk());
  EXPECT_EQ(dynamic_cast<const AudioSource&>(*source).Clip(), clip);
}

TEST(Scene3dCloneTest, InstantiateCopiesTheWiredState) {
  // Instantiate is given no registry, so the types go into the default one before it is called.
  RegisterScene3dTypes();
  Engine engine;
  auto horse = std::make_unique<GameObject>("Horse");
  auto* camera = horse->AddComponent<Camera>();
  camera->SetFieldOfView(35.0f);
  camera->SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 24, RenderTextureFormat::RGB565));
  auto* box = horse->AddComponent<BoxCollider>();
  box->SetSize({2.0f, 3.0f, 4.0f});
  horse->AddComponent<Rigidbody>();
  horse->AddComponent<ParticleSystem>()->SetLoop(false);

  GameObject* copy = engine.Instantiate(*horse);
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetComponent<Camera>()->FieldOfView(), 35.0f);
  // The texture is shared by pointer, not duplicated: both cameras draw into the same one.
  EXPECT_EQ(copy->GetComponent<Camera>()->TargetTexture(), camera->TargetTexture());
  EXPECT_EQ(copy->GetComponent<BoxCollider>()->Size(), glm::vec3(2.0f, 3.0f, 4.0f));
  EXPECT_FALSE(copy->GetComponent<ParticleSystem>()->Loop());
  // A link between components must be found anew in the copy. Pointing at the source's collider
  // would tie the copy to another object's box and lifetime.
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->ShapeCollider(), copy->GetComponent<BoxCollider>());
  // The id identifies one body, so copying it along with the other state would make two bodies
  // look like one.
  EXPECT_NE(copy->GetComponent<Rigidbody>()->Id(), horse->GetComponent<Rigidbody>()->Id());
}

}  // namespace
}  // namespace platform
