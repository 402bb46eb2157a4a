/*
 * Builds a small world for title tests out of a temporary folder: served bundles, a local data
 * folder and a patched copy of the built-in resources. A test fills the served folder first, then
 * StartTitle opens the server and HTTP host, writes their ports into the resource files and loads
 * the scene from them. After that, time moves only through Frame, which the waiting, tapping and
 * typing helpers call. The data folder, platform services, bundle loader and resource folder are
 * process-wide, so the constructor and destructor both reset state there to keep tests apart.
 */
#include "tests/title/TitleFixture.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/CoreTypes.h"
#include "core/util/AssetBundleLoader.h"
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/content/BuiltinResources.h"
#include "platform/content/BundleWriter.h"
#include "platform/content/PlatformTypes.h"
#include "platform/engine/Reflection.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"
#include "platform/text/Guid.h"
#include "platform/text/Sha256.h"
#include "title/TitleTypes.h"

namespace {

constexpr const char* kWebKey = "gallopdevkey";

// Also reads pictures, so it counts on ReadTextFile handing back the bytes unchanged. Throwing
// lets the helpers that return values stop a test, which ASSERT macros can do only in void
// functions.
std::string Read(const std::filesystem::path& file) {
  std::optional<std::string> text = platform::ReadTextFile(file);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  return *text;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  return nlohmann::json::parse(Read(file));
}

void WriteJson(const std::filesystem::path& file, const nlohmann::json& json) {
  if (!platform::WriteTextFileAtomically(file, json.dump(1)))
    throw std::runtime_error("cannot write " + file.string());
}

// Copies by iterator rather than as a C string, so zero bytes inside a picture survive.
platform::BundleFile Entry(const std::string& file, const std::string& text) {
  return {file, platform::Bytes(text.begin(), text.end())};
}

// The look kit's pictures of one content folder, which its templates and scenes name.
std::vector<std::filesystem::path> LookPictures(const std::string& folder) {
  // Not recursive, and the extension must be lower-case .png. The order is whatever the directory
  // iterator gives; a missing look folder throws.
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GALLOP_CONTENT_DIR) + "/" + folder + "/look"))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path());
  return pictures;
}

// Bytes that do not compress, so that a padded bundle is as large on disk as asked.
std::string Noise(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    // The multiply-and-add wraps modulo 2^32, which unsigned arithmetic defines, and only the top
    // byte of each state is used. From seed 0 the first state is 1013904223, so the first byte is
    // 60. The same seed and size give the same bytes again.
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// The name picks the contents, while the file path is free to differ; WriteLocalCopy relies on
// that. Padding matters only in the last branch, so commonui and gamescene ignore it.
void WriteBundle(const std::filesystem::path& file, const std::string& name, size_t padding = 0) {
  platform::Manifest manifest;
  manifest.bundle = name;
  std::vector<platform::BundleFile> files;
  const std::string content = GALLOP_CONTENT_DIR;
  if (name == "commonui") {
    for (const char* asset : {"ErrorMsgBox", "LocalLogin", "LocalRegister"}) {
      const std::string entry = std::string(asset) + ".template.json";
      manifest.assets[asset] = {platform::AssetKind::Template, entry};
      files.push_back(Entry(entry, Read(std::filesystem::path(content) / "commonui" / entry)));
    }
    for (const std::filesystem::path& picture : LookPictures("commonui")) {
      const std::string entry = "look/" + picture.filename().string();
      // Pictures are keyed by file name without extension, the name templates use, while the entry
      // keeps the look/ path.
      manifest.assets[picture.stem().string()] = {platform::AssetKind::Texture, entry};
      files.push_back(Entry(entry, Read(picture)));
    }
  } else if (name == "gamescene") {
    manifest.scenes["Loading"] = "Loading.scene.json";
    files.push_back(
        Entry("Loading.scene.json", R"({"scene": "Loading", "objects": [{"name": "LoadingRoot"}]})"));
  } else {
    // Seeding from the name gives differently named bundles different noise, yet writing one name
    // twice in a run gives equal bytes.
    files.push_back(
        Entry("padding.bin", Noise(padding, static_cast<uint32_t>(std::hash<std::string>()(name)))));
  }
  std::filesystem::create_directories(file.parent_path());
  const platform::Status status = platform::WriteBundleFile(file, manifest, files);
  if (!status) throw std::runtime_error(status.Error());
}

}  // namespace

// root_ is declared before the three paths in the class, so it is already built when they are
// derived from it.
TitleFixture::TitleFixture()
    : served_(root_.Path() / "served"),
      local_(root_.Path() / "local"),
      resources_(root_.Path() / "resources") {
  std::filesystem::create_directories(served_);
  std::filesystem::create_directories(local_);
  std::filesystem::create_directories(resources_);
  // The shipped tables and texts, as an earlier run installed them; a test that serves its own replaces
  // them.
  for (const char* bundle : {"table", "localization"})
    std::filesystem::copy_file(std::filesystem::path(GALLOP_BUNDLE_DIR) / bundle, local_ / bundle);
  platform::SetPersistentDataFolder(local_);
  PlatformServices::Reset();
  platform::RegisterPlatformTypes();
  RegisterCoreTypes();
  RegisterTitleTypes(platform::Types());
  AssetBundleLoader::CloseAll();
}

// The UI was built on a reference to the engine, so it goes first, and both go before the bundles
// are closed and the servers stop. The null checks cover tests that never called StartTitle or
// that stopped the server themselves.
TitleFixture::~TitleFixture() {
  ui_.reset();
  engine_.reset();
  AssetBundleLoader::CloseAll();
  if (http_) http_->Stop();
  if (server_) server_->Stop();
  PlatformServices::Reset();
  platform::BuiltInResources::SetFolder(platform::BuiltInResources::DefaultFolder());
  platform::SetPersistentDataFolder({});
}

// The bundles are written before the list because ServedList hashes the files on disk. A second
// call replaces the list but leaves earlier bundle files in the folder, unlisted.
void TitleFixture::ServeBundles(const std::vector<ServedBundle>& bundles, size_t padding) {
  servedBundles_ = bundles;
  for (const ServedBundle& bundle : bundles) {
    WriteBundle(served_ / bundle.name, bundle.name, padding);
  }
  platform::WriteTextFileAtomically(served_ / "AssetBundleVersion.csv", ServedList());
}

// Hashes afresh at each call, so after a test alters a served file this differs from the list
// already written. A file that cannot be hashed gets an empty last column.
std::string TitleFixture::ServedList() const {
  std::string list = "name,version,sha256\r\n";
  for (const ServedBundle& bundle : servedBundles_) {
    list += fmt::format("{},{},{}\r\n", bundle.name, bundle.version,
                        platform::Sha256OfFile(served_ / bundle.name).value_or(""));
  }
  return list;
}

void TitleFixture::WriteLocalCopy(const std::string& name) {
  WriteBundle(local_ / name, "local-copy");
}

// Compares with a newly written copy, which works because the same name and padding give the same
// contents. A missing local file reads as no value and so counts as different.
bool TitleFixture::IsLocalCopy(const std::string& name) const {
  TempFolder scratch("title-copy");
  WriteBundle(scratch.Path() / "copy", "local-copy");
  return platform::ReadTextFile(local_ / name) == platform::ReadTextFile(scratch.Path() / "copy");
}

// The version code goes to the server only; the client's stays kClientVersionCode, so passing 2
// makes this client too old. A failed ASSERT here leaves StartTitle but not the calling test.
void TitleFixture::StartTitle(int32_t versionCode, bool serverUp) {
  const nlohmann::json serverData =
      ReadJson(std::string(GALLOP_CONTENT_DIR) + "/builtin/ServerDataAsset.asset.json");
  DevServerSettings settings;
  settings.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  settings.versionCode = versionCode;
  if (overTls_) {
    // Kept in a member because settings_ still names these files when RestartServer uses them.
    certificates_ = std::make_unique<TestCertificates>();
    settings.tls = {true, certificates_->CertificateFile(), certificates_->KeyFile()};
  }
  server_ = std::make_unique<DevServer>(settings);
  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
  settings_ = settings;
  if (throughProxy_) proxy_ = std::make_unique<TcpProxy>(server_->Port());
  http_ = std::make_unique<HttpHost>(served_, WebAccountSettings{0, kWebKey});
  ASSERT_TRUE(http_->Start("127.0.0.1", 0, error)) << error;

  // The shipped built-in resources, pointed at this test's ports; the wired Title scene.
  nlohmann::json manifest = {{"format", 1}, {"bundle", "builtin"}, {"assets", nlohmann::json::object()}};
  for (const char* asset :
       {"ServerDataAsset", "AssetBundleDataAsset", "SetupURLDataAsset", "VersionCodeDataAsset",
        "VersionDataAsset", "TitleLocalization", "VelkoDataAsset"}) {
    const std::string entry = std::string(asset) + ".asset.json";
    nlohmann::json json = ReadJson(std::string(GALLOP_CONTENT_DIR) + "/builtin/" + entry);
    if (json["type"] == "ServerDataAsset") {
      // With a relay the client must be given the relay's port, or its traffic would go straight
      // to the server.
      json["fields"]["Port"] = proxy_ ? proxy_->Port() : server_->Port();
      if (overTls_) {
        json["fields"]["UseTls"] = true;
        json["fields"]["TlsCaFile"] = clientCaFile_.empty() ? certificates_->CaFile() : clientCaFile_;
      }
    }
    if (json["type"] == "AssetBundleDataAsset") {
      json["fields"]["URL"] = fmt::format("http://127.0.0.1:{}/bundles", http_->Port());
      if (maxBundleBytes_ > 0) json["fields"]["MaxBundleBytes"] = maxBundleBytes_;
    }
    if (json["type"] == "VelkoDataAsset")
      json["fields"]["URL"] = fmt::format("http://127.0.0.1:{}/web/", http_->Port());
    if (json["type"] == "VersionCodeDataAsset") json["fields"]["VersionCode"] = kClientVersionCode;
    WriteJson(resources_ / entry, json);
    manifest["assets"][asset] = {{"kind", "data"}, {"entry", entry}};
  }
  std::filesystem::create_directories(resources_ / "look");
  for (const std::filesystem::path& picture : LookPictures("builtin")) {
    std::filesystem::copy_file(picture, resources_ / "look" / picture.filename());
    manifest["assets"][picture.stem().string()] = {{"kind", "texture"},
                                                   {"entry", "look/" + picture.filename().string()}};
  }
  // The title's own pictures lie beside its scene.
  for (const auto& file : std::filesystem::directory_iterator(std::string(GALLOP_CONTENT_DIR) + "/builtin")) {
    if (file.path().extension() != ".png") continue;
    std::filesystem::copy_file(file.path(), resources_ / file.path().filename());
    manifest["assets"][file.path().stem().string()] = {{"kind", "texture"},
                                                       {"entry", file.path().filename().string()}};
  }
  manifest["scenes"] = {{"Title", "Title.scene.json"}};
  platform::WriteTextFileAtomically(resources_ / "Title.scene.json",
                                    Read(std::string(GALLOP_CONTENT_DIR) + "/builtin/Title.scene.json"));
  WriteJson(resources_ / "manifest.json", manifest);
  // Runs after every resource file is written and before the folder is put to use, so its edits
  // win over the values above.
  if (editResources_) editResources_(resources_);
  platform::BuiltInResources::SetFolder(resources_);
  // The server is started even when it should be down: the resources then name a real port where
  // nothing listens, and RestartServer can open it later.
  if (!serverUp) StopServer();

  engine_ = std::make_unique<platform::Engine>();
  ui_ = std::make_unique<platform::ui::UiSystem>(*engine_);
  // Set before the scene loads, so the title's first connection already runs with it.
  if (recoveryWindow_) NetworkManager::Instance()->SetRecoveryWindow(*recoveryWindow_);
  const platform::Status registered = platform::BuiltInResources::RegisterScenes(*engine_);
  ASSERT_TRUE(registered) << registered.Error();
  const platform::Status loaded = engine_->LoadScene("Title");
  ASSERT_TRUE(loaded) << loaded.Error();
  Frame();
  ASSERT_NE(Manager(), nullptr);
}

// The port is read while the server still exists. Afterwards server_ is null: Frame skips it, and
// Server() must not be called until RestartServer.
void TitleFixture::StopServer() {
  settings_.port = server_->Port();
  server_->Stop();
  server_.reset();
}

void TitleFixture::RestartServer() {
  server_ = std::make_unique<DevServer>(settings_);
  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
}

// Each call advances the engine by a sixtieth of a second whatever the real time spent, so 60
// calls are one game second. The short sleep gives sockets and other threads real time to work.
void TitleFixture::Frame() {
  if (server_) server_->Pump();
  engine_->Step(1.0 / 60.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The condition is tested before the deadline, so one met by the last frame counts even if that
// frame ran past the limit.
bool TitleFixture::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
  }
  return true;
}

// Looks the manager up anew each time, as it may be absent. States are seen only between frames,
// so one entered and left within a single step is missed.
bool TitleFixture::RunUntilState(TitleStateEnum state, std::chrono::milliseconds limit) {
  return RunUntil([&] { return Manager() != nullptr && Manager()->CurrentState() == state; }, limit);
}

void TitleFixture::Tap(const std::string& path) {
  const platform::Status tapped = platform::ui::UiInput::Click(path);
  ASSERT_TRUE(tapped) << path << ": " << tapped.Error();
  Frame();
}

// Type takes no path, so the tap must come first to put the focus on the field.
void TitleFixture::TypeInto(const std::string& path, const std::string& text) {
  Tap(path);
  const platform::Status typed = platform::ui::UiInput::Type(text);
  ASSERT_TRUE(typed) << typed.Error();
  Frame();
}

TitleManager* TitleFixture::Manager() const {
  return engine_ ? engine_->FindObjectOfType<TitleManager>() : nullptr;
}

// A missing object also gives false, so this alone does not tell a hidden object from a wrong
// path.
bool TitleFixture::IsActive(const std::string& path) const {
  const platform::GameObject* object = engine_->Find(path);
  return object != nullptr && object->ActiveInHierarchy();
}

// The marker keeps a missing object or Text component distinct from a label that is there but
// empty.
std::string TitleFixture::TextAt(const std::string& path) const {
  const platform::GameObject* object = engine_->Find(path);
  const platform::ui::Text* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
  return text != nullptr ? text->GetText() : std::string("<none>");
}
