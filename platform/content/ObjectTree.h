#pragma once

// Object trees as content describes them: the form shared by templates and scenes.
//
//   {"name": "Page", "id": "page", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": 1,          (local placement)
//    "components": [{"type": "PageController", "id": "controller", "enabled": true,
//                    "fields": {"_title": {"component": "title"}, "_close": {"object": "close"},
//                               "_icon": {"asset": "Icon"}, "_sizes": [1, 2, 3]},
//                    "events": {"onClick": [{"object": "page", "component": "PageController",
//                                            "operation": "OnClose", "argument": 1}]}}],
//    "children": [...]}
//
// Ids name objects and components within one file. A reference to an object, {"object": id}, given to a
// component field means the object's first component of the field's type. Parsing checks everything
// that can be known from the registry (component types, field names, value kinds, ids, events,
// operations and their arguments); building checks the rest against the built objects. Every error
// names the file and line.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Bindings.h"
#include "platform/content/FieldJson.h"
#include "platform/content/JsonSource.h"
#include "platform/content/Loaded.h"
#include "platform/engine/FieldValue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace platform {

struct ValueSpec {
  enum class Kind { Plain, Object, Component, FirstComponentOn, List };
  Kind kind = Kind::Plain;
  FieldValue plain;
  std::size_t index = 0;  // the object or component
  std::vector<ValueSpec> items;
};

struct FieldSpec {
  const FieldInfo* field = nullptr;
  ValueSpec value;
  std::string pointer;
};

struct EventCallSpec {
  std::size_t target = 0;
  std::string component;
  std::string operation;
  MethodArg argument;
  std::string pointer;
};

struct EventSpec {
  std::string name;
  std::vector<EventCallSpec> calls;
  std::string pointer;
};

struct ComponentSpec {
  const TypeInfo* type = nullptr;
  std::size_t object = 0;
  bool enabled = true;
  std::vector<FieldSpec> fields;
  std::vector<EventSpec> events;
  std::string pointer;
};

struct ObjectSpec {
  std::string name;
  std::optional<std::size_t> parent;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float scale = 1.0f;
  std::string pointer;
};

// Objects parents first; components in order per object.
struct ObjectTreeSpec {
  std::shared_ptr<const JsonSource> source;
  std::vector<ObjectSpec> objects;
  std::vector<ComponentSpec> components;
  std::vector<std::size_t> roots;
};

struct BuiltTree {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
};

struct TreeParseContext {
  const TypeRegistry& types;
  const ContentBindings& bindings;
  AssetLookup assets;
};

// Parses the objects listed at pointer (an array of roots) or standing at pointer (one root).
Loaded<ObjectTreeSpec> ParseObjectTree(std::shared_ptr<const JsonSource> source, const std::string& pointer,
                                       bool listOfRoots, const TreeParseContext& context);

// Builds detached objects (no callbacks run) with every field set and event wired.
Loaded<BuiltTree> BuildObjectTree(const ObjectTreeSpec& spec, const ContentBindings& bindings);

}  // namespace platform
