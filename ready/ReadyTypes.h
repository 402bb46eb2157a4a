#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the ready scene's components (and its record types) with the registries that wire scenes,
// templates and data assets. Safe to call again.
void RegisterReadyTypes(platform::TypeRegistry& registry);
