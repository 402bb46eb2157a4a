#pragma once

// Content: bundles (zip archives of a manifest and its assets), typed assets by name, template objects
// copied into scenes, scenes loaded through the engine, and the built-in resources beside the
// executable.
//
//   auto bundle = platform::Bundle::OpenFile(folder / "lobbyui");          // or BundlePath(folder, name)
//   if (!bundle) { report(bundle.Error()); return; }
//   auto font = (*bundle)->LoadAsset<platform::ui::Font>("Main");          // wrong type: an error
//   auto page = (*bundle)->Instantiate("LobbyPage", &canvas->GetTransform());
//   (*bundle)->Unload();                                                   // `page` and `font` live on
//
// Sources and formats: content/README.md. Nothing here throws for bad content: every failure comes back
// as a Loaded or Status naming the bundle, file and line.

#include "platform/content/Bindings.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/Bundle.h"
#include "platform/content/BundleName.h"
#include "platform/content/Loaded.h"
#include "platform/content/Records.h"
#include "platform/content/Template.h"
