#pragma once

// Registers the game core's types with the content layer: the components that scenes and templates
// wire (the Loading scene's manager, the text labels, the shared boxes and scroll lists, the horse,
// sound and portrait managers) in platform::Types(), and the data assets (the static tables, the text
// tables, the built-in settings) in platform::Records(). The game calls it at start, after
// platform::RegisterPlatformTypes(), and gallop-bundler before it checks content. Safe to call again.
void RegisterCoreTypes();
