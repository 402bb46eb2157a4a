#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/content/Bindings.h"
#include "platform/content/FieldJson.h"
#include "platform/content/JsonSource.h"
#include "platform/content/Loaded.h"
#include "platform/engine/Asset.h"

namespace platform {

// Two data asset types are reserved for what 3D models draw and move with. They are not records: the
// platform part that owns materials and animators makes them through the bindings.
//
//   {"type": "Material", "fields": {"color": "#8b5a2b", "texture": {"asset": "Coat"}}}
//   {"type": "AnimatorController", "fields": {
//     "parameters": [{"name": "Run", "type": "trigger"}, {"name": "Speed", "type": "float", "default": 0}],
//     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run", "speedParameter":
//     "Speed"}], "transitions": [{"from": "Idle", "trigger": "Run", "to": "Run"}]}}
//
// The first state is the entry state; a transition without "from" leaves any state.
inline constexpr std::string_view kMaterialType = "Material";
inline constexpr std::string_view kAnimatorControllerType = "AnimatorController";

bool IsModelAssetType(std::string_view type);

// The material or animator controller that a parsed data asset file describes; `textures` finds a
// texture of the same bundle by name. Errors name the file and line.
Loaded<std::shared_ptr<Asset>> LoadModelAsset(const JsonSource& source, std::string name,
                                              const AssetLookup& textures, const ContentBindings& bindings);

}  // namespace platform
