/*
 * Makes the library's component types known to a registry by calling their own Register functions;
 * the overload without arguments does the same for the registry that Types() returns.
 */
#include "platform/engine/game_object.hpp"
#include "platform/engine/reflection.hpp"
#include "platform/scene3d/scene3d.hpp"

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
