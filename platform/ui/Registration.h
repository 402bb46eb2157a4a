#pragma once

namespace platform {
class TypeRegistry;
}

namespace platform::ui {

// Registers every UI component type with its fields and operations in the engine's registry, and the
// widgets' events in UiEvents(). Safe to call again. Call it before content is loaded or widgets are
// copied (Instantiate copies through the registry).
void RegisterUiTypes(TypeRegistry& registry);
void RegisterUiTypes();

}  // namespace platform::ui
