/*
 * Finds the folder of built-in resources, opens it as a bundle on first use and hands that same
 * bundle to later callers. The folder choice and the open bundle share one static state, so
 * choosing a new folder drops the bundle and the next request opens the new place.
 */
#include "platform/content/BuiltinResources.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace platform {
namespace {

struct State {
  std::filesystem::path folder;
  bool folderSet = false;
  std::shared_ptr<Bundle> open;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

std::filesystem::path BuiltInResources::DefaultFolder() {
  // An empty variable counts as unset. A configured path is returned as it is, without a check
  // that it exists.
  if (const char* configured = std::getenv("GALLOP_RESOURCE_DIR");
      configured != nullptr && *configured != '\0') {
    return configured;
  }
  std::error_code code;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", code);
  if (code) return "resources";
  std::filesystem::path beside = executable.parent_path() / "resources";
  if (std::filesystem::is_directory(beside, code)) return beside;
  // With the program at /build/bin/game and no /build/bin/resources folder, this gives
  // /build/resources.
  return executable.parent_path().parent_path() / "resources";
}

void BuiltInResources::SetFolder(std::filesystem::path folder) {
  State& state = Current();
  state.folder = std::move(folder);
  state.folderSet = true;
  state.open.reset();
}

std::filesystem::path BuiltInResources::Folder() {
  const State& state = Current();
  return state.folderSet ? state.folder : DefaultFolder();
}

Loaded<std::shared_ptr<Bundle>> BuiltInResources::Resources() {
  State& state = Current();
  if (state.open) return Loaded<std::shared_ptr<Bundle>>::Ok(state.open);
  Loaded<std::shared_ptr<Bundle>> opened = Bundle::OpenFolder(Folder());
  if (!opened) return Loaded<std::shared_ptr<Bundle>>::Error("built-in resources: " + opened.Error());
  state.open = *opened;
  return opened;
}

Status BuiltInResources::RegisterScenes(Engine& engine) {
  Loaded<std::shared_ptr<Bundle>> resources = Resources();
  if (!resources) return resources.ToStatus();
  std::shared_ptr<Bundle> bundle = *resources;
  for (const auto& [name, entry] : bundle->Contents().scenes) {
    Loaded<std::shared_ptr<const SceneContent>> content = bundle->LoadSceneContent(name);
    // The first scene that fails ends the loop; scenes registered before it stay registered.
    if (!content) return content.ToStatus();
    engine.RegisterScene(name, (*content)->Builder());
  }
  return Status::Ok();
}

}  // namespace platform
