#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the horse controller, the sound manager and the portrait manager with the fields their
// templates wire, so that content can build them and Instantiate can copy them. Safe to call again.
void RegisterHorseAndSoundTypes(platform::TypeRegistry& registry);
