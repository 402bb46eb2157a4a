#pragma once

// The 3D world's models: cameras and render textures, mesh renderers with shared and own materials,
// animators, trigger boxes with kinematic bodies, particle effects and audio. They work headless (tests
// observe what they did); a windowed backend draws and plays the same objects.

#include "platform/scene3d/Animator.h"
#include "platform/scene3d/AnimatorController.h"
#include "platform/scene3d/AudioClip.h"
#include "platform/scene3d/AudioDevice.h"
#include "platform/scene3d/AudioSource.h"
#include "platform/scene3d/BoxCollider.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/NullAudioDevice.h"
#include "platform/scene3d/ParticleSystem.h"
#include "platform/scene3d/RenderTexture.h"
#include "platform/scene3d/Rigidbody.h"

namespace platform {

class TypeRegistry;

// Registers every component type of this library with its wired fields, so that content can build and
// clone them. Registering again is harmless.
void RegisterScene3dTypes(TypeRegistry& registry);
// The same into the application's registry (Types()).
void RegisterScene3dTypes();

}  // namespace platform
