#pragma once

namespace platform {
class TypeRegistry;
}

// Registers the shared boxes, the guide pager, the toggle-driven object switch and the recycling scroll lists
// with their wired fields and the operations that content wires to buttons and toggles. Registers the UI
// toolkit's types first when they are missing (the scroll lists build on its scroll view). Safe to call
// again. Line components of the pages register with .Base<AScrollObject>().
void RegisterCoreUiTypes(platform::TypeRegistry& registry);
