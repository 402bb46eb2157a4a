#pragma once

// The 3D world's models: cameras and render textures, mesh renderers with shared and own materials,
// animators, trigger boxes with kinematic bodies, particle effects and audio. They work headless (tests
// observe what they did); a windowed backend draws and plays the same objects.

#include "platform/scene3d/animator.hpp"
#include "platform/scene3d/animator_controller.hpp"
#include "platform/scene3d/audio_clip.hpp"
#include "platform/scene3d/audio_device.hpp"
#include "platform/scene3d/audio_source.hpp"
#include "platform/scene3d/box_collider.hpp"
#include "platform/scene3d/camera.hpp"
#include "platform/scene3d/material.hpp"
#include "platform/scene3d/mesh.hpp"
#include "platform/scene3d/mesh_renderer.hpp"
#include "platform/scene3d/null_audio_device.hpp"
#include "platform/scene3d/particle_system.hpp"
#include "platform/scene3d/render_texture.hpp"
#include "platform/scene3d/rigidbody.hpp"

namespace platform {

class TypeRegistry;

// Registers every component type of this library with its wired fields, so that content can build and
// clone them. Registering again is harmless.
void RegisterScene3dTypes(TypeRegistry& registry);
// The same into the application's registry (Types()).
void RegisterScene3dTypes();

}  // namespace platform
