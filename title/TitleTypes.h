#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the title's components (the manager, its controllers and panels, the web-account forms)
// with the registry that wires scenes and templates, and the web account's settings asset with the
// record registry. Call it at start-up after RegisterCoreTypes(), before the Title scene loads. Safe
// to call again.
void RegisterTitleTypes(platform::TypeRegistry& registry);
