#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/Loaded.h"
#include "platform/engine/Asset.h"
#include "platform/engine/FieldTraits.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Status.h"

namespace platform {

// Finds an asset of the same bundle by name ({"asset": "Logo"} in content).
using AssetLookup = std::function<Loaded<std::shared_ptr<Asset>>(std::string_view name)>;

// Converts JSON to the value a field of that type takes. Content writes numbers as numbers (an
// enumeration by its value), texts as strings, vectors as [x, y] / [x, y, z] / [x, y, z, w], rotations
// as Euler degrees [x, y, z] or a quaternion [x, y, z, w], colours as "#rrggbb", "#rrggbbaa" or
// [r, g, b(, a)] in 0..1, assets as {"asset": "name"} (null for none), lists as arrays. Object and
// component references are not plain values and fail here.
Status JsonToFieldValue(const nlohmann::json& json, const FieldType& type, const AssetLookup& assets,
                        FieldValue& out);
// One element of that kind (type.isList ignored).
Status JsonToElementValue(const nlohmann::json& json, const FieldType& type, const AssetLookup& assets,
                          FieldValue& out);

// "a list of int32", "a colour", ... for messages.
std::string DescribeFieldType(const FieldType& type);

}  // namespace platform
