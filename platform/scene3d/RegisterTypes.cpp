/*
 * Hands one registry to the Register function of each component type in turn, so a component type
 * added to the library needs its own call in this list.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflection.h"
#include "platform/scene3d/Scene3d.h"

namespace platform {

void RegisterScene3dTypes(TypeRegistry& registry) {
  Camera::Register(registry);
  MeshRenderer::Register(registry);
  Animator::Register(registry);
  BoxCollider::Register(registry);
  Rigidbody::Register(registry);
  ParticleSystem::Register(registry);
  AudioSource::Register(registry);
}

void RegisterScene3dTypes() {
  RegisterScene3dTypes(Types());
}

}  // namespace platform
