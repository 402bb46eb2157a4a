/*
 * Creates a scene object with a box collider that acts as a trigger, placed and turned as the
 * caller asks.
 */
#include "race/TriggerBox.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene3d/BoxCollider.h"

platform::GameObject* MakeTriggerBox(std::string name, const glm::vec3& position, const glm::quat& rotation) {
  platform::GameObject* box = platform::Engine::Current().CreateGameObject(std::move(name));
  box->GetTransform().SetPosition(position);
  box->GetTransform().SetRotation(rotation);
  auto* collider = box->AddComponent<platform::BoxCollider>();
  collider->SetIsTrigger(true);
  // Half the height of 9, so the box stands on its position: unrotated at y = 2 it spans 2 to 11.
  collider->SetCenter({0.0f, 4.5f, 0.0f});
  collider->SetSize({1.0f, 9.0f, 50.0f});
  return box;
}
