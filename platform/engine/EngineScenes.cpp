// Engine: the scene registry, loading (at once or over frames), unloading and the active scene.

#include <algorithm>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"

namespace platform {

// An empty builder is refused because FindBuilder returns one to mean that no scene was found.
void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  if (!builder) {
    LogError("scene '{}' not registered: its builder is empty", name);
    return;
  }
  builtInScenes_[std::move(name)] = std::move(builder);
}

void Engine::AddSceneSource(SceneSource source) {
  if (source) sceneSources_.push_back(std::move(source));
}

// The first match wins: built-in scenes, then the sources in order. A source that throws is logged
// and passed over, so the later ones are still asked. The result is a copy that stays usable if
// the name is registered again.
SceneBuilder Engine::FindBuilder(std::string_view name) const {
  if (auto it = builtInScenes_.find(name); it != builtInScenes_.end()) return it->second;
  for (const SceneSource& source : sceneSources_) {
    try {
      if (SceneBuilder builder = source(name)) return builder;
    } catch (const std::exception& e) {
      LogError("scene source failed looking for '{}': {}", name, e.what());
    }
  }
  return {};
}

// Asks the sources just as a load does, so it costs as much as their lookup.
bool Engine::HasScene(std::string_view name) const {
  return static_cast<bool>(FindBuilder(name));
}

Status Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (quitting_)
    return Status::Error("cannot load scene '" + std::string(name) + "': the application is quitting");
  // Looked up at the time of the request, so an unknown name fails here and not at the end of the
  // frame. The request carries the builder, and registering the name again before then does not
  // change what is loaded.
  SceneBuilder builder = FindBuilder(name);
  if (!builder) return Status::Error("no scene named '" + std::string(name) + "'");
  Defer(LoadRequest{std::string(name), mode, std::move(builder)});
  return Status::Ok();
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneLoadOperation>();
  operation->name_ = std::string(name);
  operation->mode_ = mode;
  operation->builder_ = quitting_ ? SceneBuilder() : FindBuilder(name);
  if (!operation->builder_) {
    operation->error_ =
        quitting_ ? "the application is quitting" : "no scene named '" + std::string(name) + "'";
    // Already done and never queued, so a caller that polls sees the failure at once.
    operation->done_ = true;
    return operation;
  }
  asyncLoads_.push_back(operation);
  return operation;
}

// Takes each operation through two stages, one per frame. A load requested in the Update of frame
// 10 is built at the end of that frame (progress 0.9), then activated at the end of frame 11
// (progress 1).
void Engine::AdvanceAsyncLoads() {
  // Operations started by this advance's callbacks take their first stage next frame.
  const std::size_t count = asyncLoads_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Holds its own reference, because a callback may start another load, and growing the vector
    // would invalidate a reference into it.
    std::shared_ptr<SceneLoadOperation> operation = asyncLoads_[i];
    if (operation->done_) continue;
    if (operation->stage_ == 0) {
      Scene& scene = NewScene(operation->name_);
      operation->scene_ = &scene;
      operation->sceneToken_ = scene.AliveToken();
      Status built = BuildScene(scene, operation->builder_);
      if (!built) {
        operation->error_ = built.Error();
        operation->done_ = true;
        operation->scene_ = nullptr;
        RemoveScene(scene);  // it never woke, so it goes without callbacks
        continue;
      }
      operation->progress_ = 0.9f;
      operation->stage_ = 1;
      continue;
    }
    // The scene may have been removed since the frame that built it, so it is looked up again
    // instead of using the raw pointer.
    Scene* scene = operation->GetScene();
    operation->done_ = true;
    if (scene == nullptr) {
      operation->error_ = "scene '" + operation->name_ + "' went away while loading";
      continue;
    }
    if (operation->mode_ == LoadSceneMode::Single) {
      // Made active before the others go, as in LoadNow, so RemoveScene has no need to choose a
      // replacement.
      active_ = scene;
      UnloadOthers(*scene);
    }
    ActivateScene(*scene);
    operation->progress_ = 1.0f;
    // Called last, with the scene awake and done_ set. An exception is logged so that it cannot
    // stop the remaining loads.
    if (operation->completed_) {
      try {
        operation->completed_(*scene);
      } catch (const std::exception& e) {
        LogError("completion of loading scene '{}' threw: {}", operation->name_, e.what());
      }
    }
  }
  std::erase_if(asyncLoads_, [](const auto& operation) { return operation->done_; });
}

// The scene is listed but not yet loaded: searches, SceneCount and UnloadOthers pass over it until
// ActivateScene.
Scene& Engine::NewScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
  return *scenes_.back();
}

Status Engine::BuildScene(Scene& scene, const SceneBuilder& builder) {
  BusyScope busy(*this);
  try {
    builder(scene);
  } catch (const std::exception& e) {
    return Status::Error("building scene '" + scene.Name() + "' failed: " + e.what());
  }
  return Status::Ok();
}

// Sets loaded_ first, since objects can run only in a loaded scene, then wakes what the builder
// made.
void Engine::ActivateScene(Scene& scene) {
  scene.loaded_ = true;
  BusyScope busy(*this);
  // Roots made by the roots' own Awake are activated as they are placed.
  std::vector<GameObject*> roots;
  // Copied because Awake may add roots, which would invalidate iterators over the live list. The
  // pointers hold, as destruction is deferred while busy.
  for (const auto& root : scene.roots_) roots.push_back(root.get());
  for (GameObject* root : roots) {
    // An earlier root's callback may have moved this one to the persistent scene, where it is no
    // longer this loop's concern.
    if (root->GetScene() == &scene && detail::Lifecycle::CanRun(*root)) lifecycle_->Activated(*root);
  }
}

void Engine::LoadNow(LoadRequest& request) {
  Scene& scene = NewScene(request.name);
  if (request.mode == LoadSceneMode::Single) {
    // The new scene is active already, so objects made while the old ones go land in it.
    active_ = &scene;
    UnloadOthers(scene);
  }
  Status built = BuildScene(scene, request.builder);
  if (!built) LogError("{}", built.Error());
  // Also reached when the builder threw: whatever it made before failing is activated, and the
  // scene stays loaded. An asynchronous load drops its scene instead.
  ActivateScene(scene);
}

// Collects weak handles first, because UnloadNow erases from scenes_ and its callbacks may remove
// further scenes. Scenes still being loaded asynchronously are not loaded_ yet, so they survive.
void Engine::UnloadOthers(const Scene& keep) {
  std::vector<Weak<Scene>> others;
  for (const auto& scene : scenes_) {
    if (scene.get() != &keep && scene->loaded_) others.emplace_back(scene.get());
  }
  for (const Weak<Scene>& other : others) {
    if (Scene* scene = other.Get()) UnloadNow(*scene);
  }
}

void Engine::UnloadNow(Scene& scene) {
  // Cleared before any callback, so that OnDisable and OnDestroy no longer find this scene's
  // objects and nothing new wakes in it.
  scene.loaded_ = false;
  {
    BusyScope busy(*this);
    // Callbacks may add roots to the dying scene, so it is swept again until empty. The limit of
    // eight passes ends the loop even if every OnDestroy creates another object.
    for (int pass = 0; pass < 8 && !scene.roots_.empty(); ++pass) {
      std::vector<GameObject*> roots;
      for (const auto& root : scene.roots_) roots.push_back(root.get());
      for (GameObject* root : roots) {
        if (root->GetScene() == &scene) DestroyNow(*root);
      }
    }
  }
  // The persistent scene is emptied but kept, as PersistentScene returns a reference to it.
  if (!scene.persistent_) RemoveScene(scene);
}

void Engine::RemoveScene(const Scene& scene) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&scene](const auto& held) { return held.get() == &scene; });
  if (it == scenes_.end()) return;
  // Keeps the scene alive to the end of the function, so that its address can still be compared
  // with active_.
  std::unique_ptr<Scene> held = std::move(*it);
  scenes_.erase(it);
  if (active_ == &scene) {
    // Falls back to the earliest loaded scene, or to null when none remains, in which case
    // Instantiate without a parent fails.
    active_ = nullptr;
    for (const auto& other : scenes_) {
      if (other->loaded_) {
        active_ = other.get();
        break;
      }
    }
  }
}

Status Engine::UnloadScene(Scene* scene) {
  if (scene == nullptr) return Status::Error("cannot unload a null scene");
  if (scene->persistent_) return Status::Error("the scene of the surviving objects cannot be unloaded");
  if (!scene->loaded_) return Status::Error("scene '" + scene->Name() + "' is not loaded");
  if (SceneCount() <= 1)
    return Status::Error("cannot unload '" + scene->Name() + "': it is the last loaded scene");
  // Held weakly, since a Single load queued earlier may remove the scene before this request has
  // its turn.
  Defer(UnloadRequest{Weak<Scene>(scene)});
  return Status::Ok();
}

Status Engine::SetActiveScene(Scene* scene) {
  if (scene == nullptr || scene->persistent_ || !scene->loaded_) {
    return Status::Error("only a loaded scene can be the active scene");
  }
  active_ = scene;
  return Status::Ok();
}

std::size_t Engine::SceneCount() const {
  return static_cast<std::size_t>(
      std::count_if(scenes_.begin(), scenes_.end(), [](const auto& scene) { return scene->loaded_; }));
}

// Counts loaded scenes only. With A loaded, B still loading and C loaded, index 1 gives C and
// index 2 gives null.
Scene* Engine::GetSceneAt(std::size_t index) const {
  for (const auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    if (index == 0) return scene.get();
    --index;
  }
  return nullptr;
}

Scene* Engine::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->loaded_ && scene->Name() == name) return scene.get();
  }
  return nullptr;
}

}  // namespace platform
