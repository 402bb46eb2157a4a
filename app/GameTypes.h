#pragma once

// Registers every type that content is wired with: the platform's components, the game core's
// components and data assets, the online client's request wrappers and every scene's components. The
// game and gallop-bundler both call it, so a new scene is registered in one place. Safe to call again.
void RegisterGameTypes();
