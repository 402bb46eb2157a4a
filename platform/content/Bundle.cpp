/*
 * Turns an archive with a manifest into assets and scenes that are made on first request and kept
 * by name until Unload. The ways of opening a bundle meet in Open, which parses the manifest first
 * because later lookups take an entry's path and kind from it. LoadAsset handles the cache and
 * reference checks, then MakeAsset decodes the entry and passes it to a bound factory or parser.
 * Parsers get a lookup that leads back into LoadAsset, so references load recursively. Scenes are
 * parsed and cached in a similar way before the running engine is asked to load them.
 */
#include "platform/content/Bundle.h"

#include "platform/content/Bindings.h"
#include "platform/content/BundleScenes.h"
#include "platform/content/Media.h"
#include "platform/content/ModelAssets.h"
#include "platform/content/Records.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflection.h"

namespace platform {
namespace {

// The "type" a data asset file names; empty when it names none.
std::string DataAssetType(const JsonSource& source) {
  const nlohmann::json& root = source.Root();
  // contains must come before the lookup: operator[] on a const JSON object requires the key to
  // exist. The is_string test keeps get from throwing on a value of another type.
  if (!root.is_object() || !root.contains("type") || !root["type"].is_string()) return {};
  return root["type"].get<std::string>();
}

// Runs a bound factory and turns its two ways of failing into errors: an unset std::function,
// which would throw when called, and a null result.
template <typename Factory, typename... Args>
Loaded<std::shared_ptr<Asset>> Make(const Factory& factory, std::string_view what, Args&&... args) {
  if (!factory) {
    return Loaded<std::shared_ptr<Asset>>::Error("no " + std::string(what) +
                                                 " type is bound (RegisterPlatformTypes has not run)");
  }
  std::shared_ptr<Asset> asset = factory(std::forward<Args>(args)...);
  if (!asset) return Loaded<std::shared_ptr<Asset>>::Error("the " + std::string(what) + " could not be made");
  return Loaded<std::shared_ptr<Asset>>::Ok(std::move(asset));
}

}  // namespace

Loaded<std::shared_ptr<Bundle>> Bundle::OpenFile(const std::filesystem::path& file) {
  Loaded<std::unique_ptr<Archive>> archive = OpenZipFile(file);
  if (!archive) return Loaded<std::shared_ptr<Bundle>>::Error(archive.Error());
  return Open(std::move(*archive));
}

Loaded<std::shared_ptr<Bundle>> Bundle::OpenBytes(Bytes bytes, std::string label) {
  Loaded<std::unique_ptr<Archive>> archive = OpenZipBytes(std::move(bytes), std::move(label));
  if (!archive) return Loaded<std::shared_ptr<Bundle>>::Error(archive.Error());
  return Open(std::move(*archive));
}

Loaded<std::shared_ptr<Bundle>> Bundle::OpenFolder(const std::filesystem::path& folder) {
  Loaded<std::unique_ptr<Archive>> archive = OpenFolderArchive(folder);
  if (!archive) return Loaded<std::shared_ptr<Bundle>>::Error(archive.Error());
  return Open(std::move(*archive));
}

// Checks that the archive has a readable, valid manifest before a bundle exists, so callers get
// either a usable bundle or an error.
Loaded<std::shared_ptr<Bundle>> Bundle::Open(std::unique_ptr<Archive> archive) {
  using Result = Loaded<std::shared_ptr<Bundle>>;
  if (archive == nullptr) return Result::Error("no archive to open");
  if (!archive->Contains(Manifest::kEntryName)) {
    return Result::Error("'" + archive->Label() + "' is not a bundle: it has no " +
                         std::string(Manifest::kEntryName));
  }
  Loaded<Bytes> text = archive->Read(Manifest::kEntryName);
  if (!text) return Result::Error(text.Error());
  Loaded<Manifest> manifest = Manifest::Parse(AsText(*text), archive->Label());
  if (!manifest) return Result::Error(manifest.Error());
  // The archive is moved away here, so the uses of its label for messages have to come earlier.
  std::shared_ptr<Bundle> bundle(new Bundle(std::move(archive), std::move(*manifest)));
  if (!bundle->manifest_.scenes.empty()) {
    detail::AddSceneBundle(bundle);
    // When no engine runs yet, this step is skipped; LoadScene and LoadSceneAsync call
    // EnsureSceneSource again before they use the engine.
    if (Engine* engine = Engine::TryCurrent()) detail::EnsureSceneSource(*engine);
  }
  return Result::Ok(std::move(bundle));
}

// The label is read through the member because the parameter has already been moved from. Members
// are initialised in declaration order, so archive_ must be declared before label_.
Bundle::Bundle(std::unique_ptr<Archive> archive, Manifest manifest)
    : archive_(std::move(archive)), manifest_(std::move(manifest)), label_(archive_->Label()) {
  if (manifest_.bundle.empty()) manifest_.bundle = label_;
}

Bundle::~Bundle() {
  // This also runs after Unload and for bundles without scenes, so RemoveSceneBundle has to accept
  // a bundle that is not listed.
  detail::RemoveSceneBundle(this);
}

std::string Bundle::Describe() const {
  return "bundle '" + manifest_.bundle + "'";
}

std::string Bundle::WrongType(std::string_view name, const Asset& asset, const std::string& wanted) const {
  const std::string actual =
      dynamic_cast<const Template*>(&asset) != nullptr ? "template" : DemangledName(typeid(asset));
  return "asset '" + std::string(name) + "' of " + Describe() + " is a " + actual + ", not a " + wanted;
}

Loaded<std::shared_ptr<const JsonSource>> Bundle::ReadJson(const std::string& entry) const {
  Loaded<Bytes> bytes = archive_->Read(entry);
  if (!bytes) return Loaded<std::shared_ptr<const JsonSource>>::Error(bytes.Error());
  // AsText is a view of bytes that are freed on return, so the parsed source must not hold on to
  // it.
  return JsonSource::Parse(AsText(*bytes), label_ + "/" + entry);
}

Loaded<std::shared_ptr<Asset>> Bundle::LoadAsset(std::string_view name) {
  using Result = Loaded<std::shared_ptr<Asset>>;
  if (!IsLoaded())
    return Result::Error("cannot load '" + std::string(name) + "': " + Describe() + " is unloaded");
  // An asset enters the cache after it has been made completely, so one still being made is not
  // found here and reaches the cycle check below.
  if (auto it = assets_.find(name); it != assets_.end()) return Result::Ok(it->second);
  auto entry = manifest_.assets.find(name);
  if (entry == manifest_.assets.end())
    return Result::Error(Describe() + " has no asset '" + std::string(name) + "'");
  // If A refers to B and B back to A, loading_ holds both names when A is requested the second
  // time, and the chain ends here instead of recursing without end.
  if (loading_.count(name) > 0) {
    return Result::Error("asset '" + std::string(name) + "' refers back to itself");
  }
  // Assets that refer to assets: a chain this long is a broken bundle, not content.
  constexpr std::size_t kMaxReferenceDepth = 32;
  // With 32 assets already in progress, the next nested one is refused, which bounds the
  // recursion.
  if (loading_.size() >= kMaxReferenceDepth) {
    return Result::Error("asset '" + std::string(name) + "': assets refer to each other more than 32 deep");
  }
  const std::string key(name);
  loading_.insert(key);
  Result made = MakeAsset(key, entry->second);
  // The name is removed before the result is checked. Otherwise a failed asset would be reported
  // as referring to itself on the next try; as it is, a failure is not cached and the next call
  // tries again.
  loading_.erase(key);
  if (!made) return made;
  assets_.emplace(key, *made);
  return made;
}

// JSON kinds are parsed first and return from their own branch; the other kinds are read as raw
// bytes and decoded in the switch. References met on the way are loaded through LoadAsset, so they
// land in the same cache.
Loaded<std::shared_ptr<Asset>> Bundle::MakeAsset(const std::string& name, const Manifest::AssetEntry& entry) {
  using Result = Loaded<std::shared_ptr<Asset>>;
  const ContentBindings& bindings = Bindings();
  AssetLookup lookup = [this](std::string_view other) { return LoadAsset(other); };
  if (entry.kind == AssetKind::Data || entry.kind == AssetKind::Template) {
    Loaded<std::shared_ptr<const JsonSource>> source = ReadJson(entry.entry);
    if (!source) return Result::Error(source.Error());
    if (entry.kind == AssetKind::Data) {
      // Model assets are recognised before the record registry is asked. Their references go
      // through LoadTexture, so one that names another kind of asset is refused.
      if (IsModelAssetType(DataAssetType(**source))) {
        AssetLookup textures = [this](std::string_view other) { return LoadTexture(other); };
        return LoadModelAsset(**source, name, textures, bindings);
      }
      return Records().LoadAsset(**source, name, lookup);
    }
    Loaded<std::shared_ptr<Template>> parsed =
        Template::Parse(name, std::move(*source), TreeParseContext{Types(), bindings, lookup});
    if (!parsed) return Result::Error(parsed.Error());
    return Result::Ok(std::move(*parsed));
  }
  Loaded<Bytes> bytes = archive_->Read(entry.entry);
  if (!bytes) return Result::Error(bytes.Error());
  // Decoder errors do not know the file, so it is put in front: label "ui.zip" and entry "a.png"
  // give "ui.zip/a.png: ".
  const std::string where = label_ + "/" + entry.entry + ": ";
  switch (entry.kind) {
    case AssetKind::Texture: {
      Loaded<DecodedImage> image = DecodePng(*bytes);
      if (!image) return Result::Error(where + image.Error());
      return Make(bindings.makeTexture, "texture", name, std::move(*image));
    }
    case AssetKind::Font: {
      // The check just inspects the bytes; the font factory then receives the encoded file itself.
      Status status = CheckFont(*bytes);
      if (!status) return Result::Error(where + status.Error());
      return Make(bindings.makeFont, "font", name, std::move(*bytes));
    }
    case AssetKind::AudioClip: {
      // The bytes are moved in because the decoded sound keeps the encoded file for the player.
      Loaded<DecodedSound> sound = DecodeSound(std::move(*bytes));
      if (!sound) return Result::Error(where + sound.Error());
      return Make(bindings.makeAudioClip, "audio clip", name, std::move(*sound));
    }
    case AssetKind::Mesh: {
      Loaded<DecodedMesh> mesh = DecodeGlb(*bytes);
      if (!mesh) return Result::Error(where + mesh.Error());
      if (!bindings.makeMesh)
        return Result::Error("no mesh type is bound (RegisterPlatformTypes has not run)");
      // This factory returns a Loaded with its own error text, unlike the ones that go through
      // Make, so the unset check and the file prefix are written out here.
      Result made = bindings.makeMesh(name, std::move(*mesh));
      return made ? std::move(made) : Result::Error(where + made.Error());
    }
    case AssetKind::Data:
    // Both kinds have returned above; a kind that matches no case ends at the error below as well.
    case AssetKind::Template:
      break;
  }
  return Result::Error(where + "unknown asset kind");
}

Loaded<std::shared_ptr<Asset>> Bundle::LoadTexture(std::string_view name) {
  auto entry = manifest_.assets.find(name);
  // The kind is taken from the manifest, so a wrong reference is refused before anything is read
  // or decoded. A name the manifest lacks passes through, and LoadAsset reports it.
  if (entry != manifest_.assets.end() && entry->second.kind != AssetKind::Texture) {
    return Loaded<std::shared_ptr<Asset>>::Error("asset '" + std::string(name) + "' of " + Describe() +
                                                 " is not a texture");
  }
  return LoadAsset(name);
}

Loaded<GameObject*> Bundle::Instantiate(std::string_view templateName, Transform* parent) {
  // The parsed template is cached, so making further objects from it does not parse the file
  // again.
  Loaded<std::shared_ptr<Template>> found = LoadAsset<Template>(templateName);
  if (!found) return Loaded<GameObject*>::Error(found.Error());
  return (*found)->Instantiate(parent);
}

Loaded<std::shared_ptr<const SceneContent>> Bundle::LoadSceneContent(std::string_view name) {
  using Result = Loaded<std::shared_ptr<const SceneContent>>;
  if (!IsLoaded())
    return Result::Error("cannot load scene '" + std::string(name) + "': " + Describe() + " is unloaded");
  if (auto it = scenes_.find(name); it != scenes_.end()) return Result::Ok(it->second);
  auto entry = manifest_.scenes.find(name);
  if (entry == manifest_.scenes.end())
    return Result::Error(Describe() + " has no scene '" + std::string(name) + "'");
  Loaded<std::shared_ptr<const JsonSource>> source = ReadJson(entry->second);
  if (!source) return Result::Error(source.Error());
  AssetLookup lookup = [this](std::string_view other) { return LoadAsset(other); };
  Result parsed = SceneContent::Parse(std::move(*source), TreeParseContext{Types(), Bindings(), lookup});
  if (!parsed) return parsed;
  // A scene is cached and requested by its manifest name. If the manifest says "Lobby" and the
  // file says "Main", the load fails and nothing is cached.
  if ((*parsed)->Name() != name) {
    return Result::Error(label_ + "/" + entry->second + ": the scene is named '" + (*parsed)->Name() +
                         "', the manifest says '" + std::string(name) + "'");
  }
  scenes_.emplace(std::string(name), *parsed);
  return parsed;
}

Status Bundle::LoadScene(std::string_view name, LoadSceneMode mode) {
  // Parsing comes first, so broken content is reported as this bundle's error before the engine is
  // involved.
  Loaded<std::shared_ptr<const SceneContent>> content = LoadSceneContent(name);
  if (!content) return content.ToStatus();
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr)
    return Status::Error("cannot load scene '" + std::string(name) + "': no engine is running");
  detail::EnsureSceneSource(*engine);
  // The preference is set for the engine call alone and cleared before returning, so it does not
  // carry over to a later load. shared_from_this needs a bundle owned by a shared_ptr, which Open
  // provides.
  detail::SetPreferredSceneBundle(shared_from_this());
  Status status = engine->LoadScene(name, mode);
  detail::SetPreferredSceneBundle(nullptr);
  return status;
}

Loaded<std::shared_ptr<SceneLoadOperation>> Bundle::LoadSceneAsync(std::string_view name,
                                                                   LoadSceneMode mode) {
  using Result = Loaded<std::shared_ptr<SceneLoadOperation>>;
  Loaded<std::shared_ptr<const SceneContent>> content = LoadSceneContent(name);
  if (!content) return Result::Error(content.Error());
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr)
    return Result::Error("cannot load scene '" + std::string(name) + "': no engine is running");
  detail::EnsureSceneSource(*engine);
  detail::SetPreferredSceneBundle(shared_from_this());
  std::shared_ptr<SceneLoadOperation> operation = engine->LoadSceneAsync(name, mode);
  // The preference ends when the call returns, even if the operation is still running.
  detail::SetPreferredSceneBundle(nullptr);
  // A load that has already failed becomes an error result. One that fails later reports it
  // through the operation, which the caller has to check.
  if (operation->IsDone() && !operation->Error().empty()) return Result::Error(operation->Error());
  return Result::Ok(std::move(operation));
}

// Drops the bundle's own references; assets and scenes that callers still hold live on through
// their shared_ptr. The manifest stays, so Describe can still name the bundle in errors.
void Bundle::Unload() {
  archive_.reset();
  assets_.clear();
  scenes_.clear();
  detail::RemoveSceneBundle(this);
}

std::string Bundle::UnregisteredRecordType(const Manifest::AssetEntry& entry) const {
  if (entry.kind != AssetKind::Data) return {};
  Loaded<std::shared_ptr<const JsonSource>> source = ReadJson(entry.entry);
  // An unreadable file gives an empty answer here, so that Validate goes on to LoadAsset and gets
  // the actual error.
  if (!source) return {};
  const std::string type = DataAssetType(**source);
  if (type.empty() || IsModelAssetType(type)) return {};
  return Records().Find(type) == nullptr ? type : std::string();
}

// Loads and builds the bundle's whole content and collects the errors instead of stopping at the
// first. With a list in unchecked, records of unregistered types are noted there and skipped; with
// null they go through LoadAsset like the rest.
std::vector<std::string> Bundle::Validate(std::vector<std::string>* unchecked) {
  if (!IsLoaded()) return {Describe() + " is unloaded"};
  std::vector<std::string> errors;
  for (const auto& [name, entry] : manifest_.assets) {
    if (unchecked != nullptr) {
      if (std::string type = UnregisteredRecordType(entry); !type.empty()) {
        unchecked->push_back(label_ + "/" + entry.entry + ": record type '" + type +
                             "' is not registered here");
        continue;
      }
    }
    Loaded<std::shared_ptr<Asset>> asset = LoadAsset(name);
    if (!asset) {
      errors.push_back(asset.Error());
      continue;
    }
    if (const auto* found = dynamic_cast<const Template*>(asset->get())) {
      // A template can parse and still fail to build, so it is built once as a trial and the
      // result is discarded at the end of the block.
      Loaded<std::unique_ptr<GameObject>> built = found->Build();
      if (!built) errors.push_back(built.Error());
    }
  }
  for (const auto& [name, entry] : manifest_.scenes) {
    // Scenes get the same trial build, without going through the engine.
    Loaded<std::shared_ptr<const SceneContent>> scene = LoadSceneContent(name);
    if (!scene) {
      errors.push_back(scene.Error());
      continue;
    }
    Loaded<std::vector<std::unique_ptr<GameObject>>> built = (*scene)->Build();
    if (!built) errors.push_back(built.Error());
  }
  return errors;
}

}  // namespace platform
