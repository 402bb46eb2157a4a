#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the scene request wrappers, so that scenes can carry them and wire their indicator root.
void RegisterOnlineClientTypes(platform::TypeRegistry& registry);
