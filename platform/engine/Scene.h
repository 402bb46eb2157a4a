#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class GameObject;
class Scene;

namespace detail {
class Lifecycle;
}

enum class LoadSceneMode { Single, Additive };

// Fills a fresh scene with its objects. It runs while the scene is still loading, so components added
// here see no callbacks until the whole scene is built; then Awake and OnEnable run for the scene's
// objects, roots in order, parent first. Create objects through the scene given (CreateGameObject,
// Adopt, or Instantiate under one of its objects), not in the active scene.
using SceneBuilder = std::function<void(Scene&)>;
// Finds the builder of a scene by name (the content bundles are one such source); an empty function
// when it has no scene of that name.
using SceneSource = std::function<SceneBuilder(std::string_view name)>;

// A loaded scene: the roots of its object trees, in sibling order. Made and destroyed by the engine;
// hold a Weak<Scene> to notice unloading.
class Scene {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // False while the scene is being built (and once it is unloading).
  bool IsLoaded() const { return loaded_; }
  Engine& GetEngine() const { return engine_; }
  std::weak_ptr<const void> AliveToken() const { return alive_; }

  std::size_t RootCount() const { return roots_.size(); }
  // Null when out of range.
  GameObject* GetRoot(std::size_t index) const;
  // A new root object, last in order.
  GameObject* CreateGameObject(std::string name);
  // Moves a detached tree (made with GameObject's constructor) in as a new root; see
  // Engine::Instantiate.
  GameObject* Adopt(std::unique_ptr<GameObject> root);
  // The object at a path from this scene's roots ("Canvas/Page/Button"), inactive ones included.
  GameObject* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  friend class detail::Lifecycle;

  Scene(Engine& engine, std::string name);

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::shared_ptr<const void> alive_;
  bool loaded_ = false;
  bool persistent_ = false;  // holds the objects marked to survive scene loads
};

// A scene load running over several frames (Engine::LoadSceneAsync). The first frame's end builds the
// scene (progress 0.9), the next one's activates it (IsDone, progress 1, then the completed callback).
class SceneLoadOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return progress_; }
  // Empty unless the load failed (an unknown scene, a builder that threw); a failed load is done.
  const std::string& Error() const { return error_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  // The scene once it is built; null before and after a failure.
  Scene* GetScene() const;
  // Called once when the scene has been activated (not on failure).
  void SetCompleted(std::function<void(Scene&)> completed) { completed_ = std::move(completed); }

 private:
  friend class Engine;

  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
  SceneBuilder builder_;
  std::function<void(Scene&)> completed_;
  std::weak_ptr<const void> sceneToken_;
  Scene* scene_ = nullptr;
  int stage_ = 0;
  bool done_ = false;
  float progress_ = 0.0f;
  std::string error_;
};

}  // namespace platform
