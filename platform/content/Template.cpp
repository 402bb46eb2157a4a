/*
 * Turns parsed JSON into object tree specs and builds game objects from them on demand. Parsing
 * happens once and yields an immutable description; each Build then makes a fresh set of detached
 * objects from it, so copies share no objects. A template yields one root, which Instantiate hands
 * to the running engine, while a scene yields a list that its builder moves into a Scene. Failures
 * travel as Loaded errors up to the scene builder, which throws them.
 */
#include "platform/content/Template.h"

#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {

Loaded<std::shared_ptr<Template>> Template::Parse(std::string name, std::shared_ptr<const JsonSource> source,
                                                  const TreeParseContext& context) {
  using Result = Loaded<std::shared_ptr<Template>>;
  Loaded<ObjectTreeSpec> spec = ParseObjectTree(std::move(source), "", false, context);
  if (!spec) return Result::Error(spec.Error());
  // The template keeps a reference to the bindings, not a copy, so they must outlive it.
  return Result::Ok(std::make_shared<Template>(std::move(name), std::move(*spec), context.bindings));
}

Loaded<std::unique_ptr<GameObject>> Template::Build() const {
  using Result = Loaded<std::unique_ptr<GameObject>>;
  Loaded<BuiltTree> built = BuildObjectTree(spec_, bindings_);
  if (!built) return Result::Error(built.Error());
  // Only the first root is taken, and front() needs the list to hold at least one.
  return Result::Ok(std::move(built->roots.front()));
}

Loaded<GameObject*> Template::Instantiate(Transform* parent) const {
  using Result = Loaded<GameObject*>;
  // The engine is looked up before building, so without one no objects are made.
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return Result::Error("cannot instantiate '" + Name() + "': no engine is running");
  Loaded<std::unique_ptr<GameObject>> built = Build();
  if (!built) return Result::Error(built.Error());
  GameObject* placed = engine->Instantiate(std::move(*built), parent);
  if (placed == nullptr) return Result::Error("cannot place '" + Name() + "' (see the log)");
  return Result::Ok(placed);
}

Loaded<std::shared_ptr<const SceneContent>> SceneContent::Parse(std::shared_ptr<const JsonSource> source,
                                                                const TreeParseContext& context) {
  using Result = Loaded<std::shared_ptr<const SceneContent>>;
  const nlohmann::json& root = source->Root();
  // The order matters: on a const json object, operator[] is only valid for a key that exists, so
  // contains has to come first.
  if (!root.is_object() || !root.contains("scene") || !root["scene"].is_string() ||
      root["scene"].get<std::string>().empty()) {
    return Result::Error(source->Where("") + ": a scene is {\"scene\": name, \"objects\": [...]}");
  }
  for (const auto& [key, value] : root.items()) {
    if (key != "scene" && key != "objects") {
      return Result::Error(source->Where(JsonSource::Child("", key)) + ": unknown key '" + key +
                           "' in a scene");
    }
  }
  // The name is copied out now because root refers into source, which is moved away below.
  std::string name = root["scene"].get<std::string>();
  // A scene without objects is valid and builds from an empty spec that still carries its source.
  if (!root.contains("objects")) {
    ObjectTreeSpec empty;
    empty.source = std::move(source);
    return Result::Ok(
        std::make_shared<const SceneContent>(std::move(name), std::move(empty), context.bindings));
  }
  Loaded<ObjectTreeSpec> spec = ParseObjectTree(std::move(source), "/objects", true, context);
  if (!spec) return Result::Error(spec.Error());
  return Result::Ok(
      std::make_shared<const SceneContent>(std::move(name), std::move(*spec), context.bindings));
}

Loaded<std::vector<std::unique_ptr<GameObject>>> SceneContent::Build() const {
  using Result = Loaded<std::vector<std::unique_ptr<GameObject>>>;
  Loaded<BuiltTree> built = BuildObjectTree(spec_, bindings_);
  if (!built) return Result::Error(built.Error());
  return Result::Ok(std::move(built->roots));
}

SceneBuilder SceneContent::Builder() const {
  // The builder holds a shared reference, so the content lives as long as the function does. This
  // requires the content to be owned by a shared_ptr already, as Parse arranges.
  std::shared_ptr<const SceneContent> self = shared_from_this();
  return [self](Scene& scene) {
    Loaded<std::vector<std::unique_ptr<GameObject>>> roots = self->Build();
    // Throwing before the first Adopt means a failed build adds nothing to the scene.
    if (!roots) throw std::runtime_error(roots.Error());
    for (auto& root : *roots) scene.Adopt(std::move(root));
  };
}

}  // namespace platform
