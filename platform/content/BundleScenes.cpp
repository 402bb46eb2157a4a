#include "platform/content/BundleScenes.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/content/Bundle.h"
#include "platform/engine/Engine.h"

namespace platform::detail {
namespace {

struct SceneBundles {
  std::vector<std::weak_ptr<Bundle>> open;
  std::weak_ptr<Bundle> preferred;
  // The engine that has the source, known by its main-thread queue: a new engine has a new queue, so
  // an engine made after the last one ended gets the source again.
  std::weak_ptr<MainThreadQueue> sourceEngine;
};

// Never destroyed: a bundle held by another static (the built-in resources) may be released after
// this file's statics are gone, and its destructor still deregisters here.
SceneBundles& State() {
  static SceneBundles* state = new SceneBundles;
  return *state;
}

SceneBuilder BuilderFrom(Bundle& bundle, std::string_view name) {
  Loaded<std::shared_ptr<const SceneContent>> content = bundle.LoadSceneContent(name);
  if (content) return (*content)->Builder();
  // The scene exists but cannot be read: loading it reports why.
  std::string error = content.Error();
  return [error](Scene&) { throw std::runtime_error(error); };
}

SceneBuilder FindScene(std::string_view name) {
  SceneBundles& state = State();
  if (std::shared_ptr<Bundle> preferred = state.preferred.lock()) {
    if (preferred->IsLoaded() && preferred->HasScene(name)) return BuilderFrom(*preferred, name);
  }
  // Copied: loading a scene's content may open nothing, but stays safe if it ever does.
  const std::vector<std::weak_ptr<Bundle>> open = state.open;
  for (const auto& weak : open) {
    std::shared_ptr<Bundle> bundle = weak.lock();
    if (bundle && bundle->IsLoaded() && bundle->HasScene(name)) return BuilderFrom(*bundle, name);
  }
  return {};
}

}  // namespace

void AddSceneBundle(const std::shared_ptr<Bundle>& bundle) {
  auto& open = State().open;
  std::erase_if(open, [](const std::weak_ptr<Bundle>& weak) { return weak.expired(); });
  open.push_back(bundle);
}

void RemoveSceneBundle(const Bundle* bundle) {
  // Called from the bundle's destructor too, when its weak pointers have already expired.
  std::erase_if(State().open, [bundle](const std::weak_ptr<Bundle>& weak) {
    std::shared_ptr<Bundle> alive = weak.lock();
    return !alive || alive.get() == bundle;
  });
}

void EnsureSceneSource(Engine& engine) {
  SceneBundles& state = State();
  std::shared_ptr<MainThreadQueue> queue = engine.MainThreadQueueHandle();
  if (state.sourceEngine.lock() == queue) return;
  engine.AddSceneSource(FindScene);
  state.sourceEngine = queue;
}

void SetPreferredSceneBundle(const std::shared_ptr<Bundle>& bundle) {
  State().preferred = bundle;
}

}  // namespace platform::detail
