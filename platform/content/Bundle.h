#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Archive.h"
#include "platform/content/Loaded.h"
#include "platform/content/Manifest.h"
#include "platform/content/Template.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeName.h"

namespace platform {

class Transform;

// An open content bundle: typed assets by name, template objects to copy into scenes, and scenes to
// load. Assets are loaded once and shared; everything loaded or made from a bundle stays valid after
// Unload (shared ownership), and what a template or scene needs it holds itself.
//
// Scenes of open bundles are known to the engine by name (after its built-in scenes), so that
// Engine::LoadScene finds them too; scene names are unique across bundles (the bundler checks it).
// Main thread only.
class Bundle : public std::enable_shared_from_this<Bundle> {
 public:
  // A zip archive on disk; a missing, corrupt or foreign file gives an error naming it.
  static Loaded<std::shared_ptr<Bundle>> OpenFile(const std::filesystem::path& file);
  // A zip archive in memory (label names it in messages).
  static Loaded<std::shared_ptr<Bundle>> OpenBytes(Bytes bytes, std::string label);
  // An unpacked bundle: a folder with manifest.json and the entries as files.
  static Loaded<std::shared_ptr<Bundle>> OpenFolder(const std::filesystem::path& folder);
  static Loaded<std::shared_ptr<Bundle>> Open(std::unique_ptr<Archive> archive);

  ~Bundle();
  Bundle(const Bundle&) = delete;
  Bundle& operator=(const Bundle&) = delete;

  // The bundle's name from its manifest ("lobbyui").
  const std::string& Name() const { return manifest_.bundle; }
  // The file or folder it was opened from.
  const std::string& Label() const { return label_; }
  const Manifest& Contents() const { return manifest_; }
  // False once unloaded.
  bool IsLoaded() const { return archive_ != nullptr; }
  bool HasAsset(std::string_view name) const { return manifest_.assets.count(name) > 0; }
  bool HasScene(std::string_view name) const { return manifest_.scenes.count(name) > 0; }

  // The asset by name, loaded on first request and shared after.
  Loaded<std::shared_ptr<Asset>> LoadAsset(std::string_view name);
  // The same as T; another type is an error that names both.
  template <typename T>
  Loaded<std::shared_ptr<T>> LoadAsset(std::string_view name) {
    Loaded<std::shared_ptr<Asset>> asset = LoadAsset(name);
    if (!asset) return Loaded<std::shared_ptr<T>>::Error(asset.Error());
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(*asset);
    if (!typed) return Loaded<std::shared_ptr<T>>::Error(WrongType(name, **asset, DemangledName(typeid(T))));
    return Loaded<std::shared_ptr<T>>::Ok(std::move(typed));
  }
  // A copy of the template under parent (at the root of the active scene when null), keeping the
  // template's local placement; Awake and OnEnable have run when it returns.
  Loaded<GameObject*> Instantiate(std::string_view templateName, Transform* parent = nullptr);

  Loaded<std::shared_ptr<const SceneContent>> LoadSceneContent(std::string_view name);
  // Through the current engine, single or additive (see Engine::LoadScene for when it takes effect).
  Status LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Over frames, polled through the operation.
  Loaded<std::shared_ptr<SceneLoadOperation>> LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode = LoadSceneMode::Additive);

  // Closes the archive and forgets the cached assets. Objects made and assets loaded from the bundle
  // stay valid; later requests fail until the bundle is opened again.
  void Unload();

  // Loads every asset and builds every template and scene (detached, no callbacks): the errors found,
  // each naming the file and line. Empty when the bundle is sound. With `unchecked`, data assets whose
  // record type nobody registered are listed there instead of counting as errors.
  std::vector<std::string> Validate(std::vector<std::string>* unchecked = nullptr);

 private:
  Bundle(std::unique_ptr<Archive> archive, Manifest manifest);

  Loaded<std::shared_ptr<Asset>> MakeAsset(const std::string& name, const Manifest::AssetEntry& entry);
  // An asset that must be a texture (a material's picture).
  Loaded<std::shared_ptr<Asset>> LoadTexture(std::string_view name);
  Loaded<std::shared_ptr<const JsonSource>> ReadJson(const std::string& entry) const;
  std::string Describe() const;
  // The record type a data asset names when nobody registered it; empty otherwise.
  std::string UnregisteredRecordType(const Manifest::AssetEntry& entry) const;
  std::string WrongType(std::string_view name, const Asset& asset, const std::string& wanted) const;

  std::unique_ptr<Archive> archive_;
  Manifest manifest_;
  std::string label_;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
  std::map<std::string, std::shared_ptr<const SceneContent>, std::less<>> scenes_;
  std::set<std::string, std::less<>> loading_;
};

}  // namespace platform
