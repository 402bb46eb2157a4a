#pragma once

namespace platform {

// Registers every component type of the platform parts (UI widgets with their events, the 3D scene's
// components) in Types(), and binds the content layer to the asset types they define (ui::Texture,
// ui::Font, AudioClip, Mesh). The game calls it at start and gallop-bundler before it checks content.
// Safe to call again.
void RegisterPlatformTypes();

}  // namespace platform
