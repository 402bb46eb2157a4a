#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/JsonSource.h"
#include "platform/content/Loaded.h"
#include "platform/content/ObjectTree.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace platform {

// A template object from content: one object tree (see ObjectTree.h) that can be copied into a
// scene any number of times. It holds the assets it refers to, so it stays usable after its bundle
// is unloaded.
class Template final : public Asset {
 public:
  static Loaded<std::shared_ptr<Template>> Parse(std::string name, std::shared_ptr<const JsonSource> source,
                                                 const TreeParseContext& context);

  // A detached copy: no callbacks have run on it.
  Loaded<std::unique_ptr<GameObject>> Build() const;
  // A copy under parent (at the root of the active scene when null) keeping the template's local
  // placement; Awake and OnEnable have run when it returns.
  Loaded<GameObject*> Instantiate(Transform* parent = nullptr) const;

  const ObjectTreeSpec& Spec() const { return spec_; }

  Template(std::string name, ObjectTreeSpec spec, const ContentBindings& bindings)
      : Asset(std::move(name)), spec_(std::move(spec)), bindings_(bindings) {}

 private:
  ObjectTreeSpec spec_;
  const ContentBindings& bindings_;
};

// A scene from content: {"scene": name, "objects": [roots...]}. Like a template, it needs nothing of its
// bundle once parsed.
class SceneContent : public std::enable_shared_from_this<SceneContent> {
 public:
  static Loaded<std::shared_ptr<const SceneContent>> Parse(std::shared_ptr<const JsonSource> source,
                                                           const TreeParseContext& context);

  const std::string& Name() const { return name_; }
  // The detached roots, for checks.
  Loaded<std::vector<std::unique_ptr<GameObject>>> Build() const;
  // What the engine runs to fill the scene; a failure to build throws, which the engine reports.
  SceneBuilder Builder() const;

  SceneContent(std::string name, ObjectTreeSpec spec, const ContentBindings& bindings)
      : name_(std::move(name)), spec_(std::move(spec)), bindings_(bindings) {}

 private:
  std::string name_;
  ObjectTreeSpec spec_;
  const ContentBindings& bindings_;
};

}  // namespace platform
