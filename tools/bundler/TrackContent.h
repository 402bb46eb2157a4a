#pragma once

#include <string>
#include <vector>

#include "platform/engine/Reflection.h"
#include "tools/bundler/ContentTree.h"

namespace bundler {

// What the bundler makes from the tracks' key lines (content/track/<n>/<n>_Track.asset.json), so that
// the tables, the scenes and the minimaps cannot disagree with the line the replays run on:
// - the track table's `track`, `straight` and `curve` (race length, last straight, both curves);
// - per track row, the scene "<sceneName>" in bundle "mapscene": ground, turf with lane lines, rails,
//   finish post, grandstand and hills, as meshes with shared materials;
// - per track row, "<sceneName>_Minimap_Race" (picture and goal flag) in bundle "map/<scene lower>";
// - per stadium row, in bundle "map/<scene lower>": the paddock loop "<sceneName>_Paddock" unless the
//   sources hold one, "<sceneName>_Minimap_Paddock" and "<sceneName>_MinimapLocation", whose corner
//   markers bound the world rectangle of the race minimap of the track of the same number.
// Components that the game registers later (the minimap controllers) are added once `types` knows them.
// Mistakes in the sources are appended to `errors`, each naming its file.
void AddTrackContent(ContentTree& tree, const platform::TypeRegistry& types,
                     std::vector<std::string>& errors);

}  // namespace bundler
