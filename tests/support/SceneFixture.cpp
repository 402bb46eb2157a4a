/*
 * Runs the game client and the devserver in one process and drives both from the test. StartServer
 * prepares the files, hosts and engine, SignIn connects the client and loads its first data, and
 * the scene helpers then move it through the Loading scene. Frame pumps the server and steps the
 * engine once; the waiting and input helpers all go through it, so waiting for a reply means
 * running frames. Failures are fatal gtest assertions, which end only the helper they occur in, so
 * callers wrap these calls in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/support/SceneFixture.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "app/GameStartup.h"
#include "core/data/GameDataManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "core/util/SystemTime.h"
#include "devserver/GameTables.h"
#include "devserver/TrackAsset.h"
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/content/BuiltinResources.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TextFiles.h"
#include "platform/text/Guid.h"

namespace {

namespace fs = std::filesystem;

// Throws instead of asserting, because the constructor calls it and gtest's fatal assertions
// cannot be used there.
nlohmann::json ReadJson(const fs::path& file) {
  std::optional<std::string> text = platform::ReadTextFile(file);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  return nlohmann::json::parse(*text);
}

void WriteJson(const fs::path& file, const nlohmann::json& json) {
  if (!platform::WriteTextFileAtomically(file, json.dump(1)))
    throw std::runtime_error("cannot write " + file.string());
}

// The shipped tables and tracks, so that the server's entrants, stadiums and replays are the client's.
void UseShippedContent(DevServerSettings& settings) {
  // Track numbers start at 1. Tables that fail to load throw, while a track that fails to load is
  // left out of settings.tracks.
  std::string error;
  const fs::path content = GALLOP_CONTENT_DIR;
  if (!LoadTables(content / "table", settings.tables, error)) throw std::runtime_error(error);
  for (std::size_t n = 1; n <= settings.tables.tracks.size(); ++n) {
    if (auto points = LoadTrackAsset(content, static_cast<int32_t>(n), error))
      settings.tracks[static_cast<int16_t>(n)] = *points;
  }
}

}  // namespace

// local_ and resources_ are built from root_, so root_ must stay declared before them. The body
// points process-wide state at this test's folders and resets what an earlier test in the same
// program may have left.
SceneFixture::SceneFixture() : local_(root_.Path() / "local"), resources_(root_.Path() / "resources") {
  fs::create_directories(local_);
  fs::create_directories(resources_);
  platform::SetPersistentDataFolder(local_);
  PlatformServices::Reset();
  AssetBundleLoader::CloseAll();
  SystemTime::ResetForTests();
  const nlohmann::json serverData = ReadJson(fs::path(GALLOP_RESOURCE_DIR) / "ServerDataAsset.asset.json");
  // The server takes its protocol version from the same shipped asset whose copy SignIn reads, so
  // the two sides agree.
  settings_.protocol.bytes =
      platform::Guid::Parse(serverData["fields"]["ProtocolVersion"].get<std::string>())->ToByteArray();
  UseShippedContent(settings_);
}

SceneFixture::~SceneFixture() {
  // The clock source captures this fixture, so it has to be removed before the fixture goes.
  if (frozenNow_) platform::SetNowSource({});
  // The UI system was built on a reference to the engine and must go first.
  ui_.reset();
  engine_.reset();
  gallop_app::ShutDownGame();
  // Either host is null when a test never called StartServer or it failed part way.
  if (http_) http_->Stop();
  if (server_) server_->Stop();
  PlatformServices::Reset();
  platform::BuiltInResources::SetFolder(platform::BuiltInResources::DefaultFolder());
  platform::SetPersistentDataFolder({});
}

void SceneFixture::StartServer() {
  // The shipped bundles as a finished download leaves them.
  fs::copy(GALLOP_BUNDLE_DIR, local_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  server_ = std::make_unique<DevServer>(settings_);
  std::string error;
  ASSERT_TRUE(server_->Start(error)) << error;
  http_ = std::make_unique<HttpHost>(GALLOP_BUNDLE_DIR, WebAccountSettings{0, kWebKey});
  // Port 0 lets the system pick a free port. The real numbers are known only once both hosts have
  // started, which is why the resource files are written after this.
  ASSERT_TRUE(http_->Start("127.0.0.1", 0, error)) << error;

  // The shipped built-in resources, pointed at this test's ports.
  for (const auto& entry : fs::directory_iterator(GALLOP_RESOURCE_DIR)) {
    if (entry.is_directory()) {  // the title scene's pictures
      fs::copy(entry.path(), resources_ / entry.path().filename(),
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      continue;
    }
    if (!entry.is_regular_file()) continue;
    const fs::path to = resources_ / entry.path().filename();
    // Only asset JSON is parsed and rewritten; the manifest and all other files are copied byte
    // for byte.
    if (entry.path().extension() != ".json" || entry.path().filename() == "manifest.json") {
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
      continue;
    }
    nlohmann::json json = ReadJson(entry.path());
    const std::string type = json.value("type", "");
    if (type == "ServerDataAsset") json["fields"]["Port"] = server_->Port();
    if (type == "AssetBundleDataAsset")
      json["fields"]["URL"] = fmt::format("http://127.0.0.1:{}/bundles", http_->Port());
    if (type == "VelkoDataAsset")
      json["fields"]["URL"] = fmt::format("http://127.0.0.1:{}/web/", http_->Port());
    WriteJson(to, json);
  }
  // Set before the engine is configured, so that built-in resources read from here on are the
  // copies with this test's ports.
  platform::BuiltInResources::SetFolder(resources_);

  engine_ = std::make_unique<platform::Engine>();
  ui_ = std::make_unique<platform::ui::UiSystem>(*engine_);
  const platform::Status configured = gallop_app::ConfigureGame(*engine_);
  ASSERT_TRUE(configured) << configured.Error();
}

void SceneFixture::StopServer() {
  if (!server_) return;
  // Keeps the port in use, so a server later made from settings_ is given the address the client
  // already knows.
  settings_.port = server_->Port();
  server_->Stop();
  server_.reset();
}

void SceneFixture::StartTitle() {
  const platform::Status loaded = engine_->LoadScene("Title");
  ASSERT_TRUE(loaded) << loaded.Error();
  Frame();
}

void SceneFixture::SignIn(const std::string& nickname, const std::string& id) {
  ASSERT_TRUE(server_ && engine_) << "StartServer first";
  // The account is seeded before the logon request goes out, and its number is kept for StartRace
  // and UserNo.
  userNo_ = server_->SeedAccount(id, PlatformType::Guest, nickname, startGold_, kStartDia, true).userNo;
  platform::Preferences& preferences = platform::Preferences::Shared();
  preferences.SetString("id", id);
  preferences.SetInt("platform", static_cast<int32_t>(PlatformType::Guest));

  // What the title's first states load and send, in the same order.
  LocalizationManager* texts = LocalizationManager::Instance();
  TableManager* tables = TableManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  NetworkManager* network = NetworkManager::Instance();
  ASSERT_TRUE(texts && tables && data && network);
  texts->LoadLocalizationAsset();
  tables->LoadTable();
  data->InitServerData();
  data->SetUserID(id, PlatformType::Guest);
  const nlohmann::json serverData = ReadJson(resources_ / "ServerDataAsset.asset.json");
  network->ConnectedToServer(serverData["fields"]["ProtocolVersion"].get<std::string>(), "127.0.0.1",
                             connectPort_ != 0 ? connectPort_ : server_->Port());
  // A negative type means the connection attempt has no outcome yet; 0 is success and a positive
  // value is an error.
  ASSERT_TRUE(RunUntil([&] { return network->ConnectErrorType() >= 0; }));
  ASSERT_EQ(network->ConnectErrorType(), 0);

  // Sent strictly one at a time: NetworkErrorCode is a single value, so with two requests under
  // way it could not be told whose outcome it shows.
  const std::pair<const char*, std::function<void()>> requests[] = {
      {"logon", [&] { network->OnRequestLogon(id, PlatformType::Guest); }},
      {"server time", [&] { network->OnRequestGetServerTime(); }},
      {"stadium states", [&] { network->OnRequestStadiumStates(); }},
      {"payouts", [&] { network->OnRequestPayoutList(); }},
      {"mails", [&] { network->OnRequestGetMails(); }},
      {"friends", [&] { network->OnRequestFriendList(); }},
      {"friend requests", [&] { network->OnRequestFriendRequestList(); }},
  };
  for (const auto& [name, send] : requests) {
    send();
    ASSERT_TRUE(RunUntil([&] { return network->NetworkErrorCode() != ErrorCode::None; })) << name;
    ASSERT_EQ(network->NetworkErrorCode(), ErrorCode::OK) << name;
  }
}

void SceneFixture::EnterScene(const std::string& scene) {
  // The target goes into LoadingInfo before Loading is loaded, since the load call below names
  // only the Loading scene and not where to go next.
  LoadingInfo::SetSceneName("gamescene", scene);
  const platform::Status loaded =
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single);
  ASSERT_TRUE(loaded) << loaded.Error();
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == scene; })) << "never reached " << scene;
  Frame();
}

void SceneFixture::EnterStadium(int16_t stadiumNo, bool betting) {
  ASSERT_TRUE(server_ && engine_) << "StartServer and SignIn first";
  if (ActiveSceneName() != "Lobby") {
    ASSERT_NO_FATAL_FAILURE(EnterScene("Lobby"));
  }
  // Done before the requests, so that the server is already in the betting state when it answers
  // them.
  if (betting) server_->MoveStadium(stadiumNo, State::BETTING);
  const auto stadium = TableManager::Instance()->GetStadiumData(stadiumNo);
  ASSERT_NE(stadium, nullptr) << "no stadium " << stadiumNo;
  const std::string sceneName = stadium->SceneName();
  NetworkManager* network = NetworkManager::Instance();
  network->OnRequestGetStadium(stadiumNo);
  network->OnRequestSubscribeStadium(stadiumNo);
  // No scene is loaded from here: the change has to come from the client's own handling of the
  // replies, within RunUntil's default ten seconds of real time.
  ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == sceneName; })) << "never reached " << sceneName;
  Frame();
}

void SceneFixture::StartRace(int16_t stadiumNo, const std::function<void(Replay&)>& store, int16_t trackNo) {
  ASSERT_TRUE(server_) << "StartServer first";
  StadiumSchedule* stadium = server_->Stadium(stadiumNo);
  ASSERT_NE(stadium, nullptr) << "no stadium " << stadiumNo;
  server_->MoveStadium(stadiumNo, State::RACING);
  // Declared outside the block because stadium, and later race, point into this schedule until the
  // end of the method.
  std::unique_ptr<StadiumSchedule> elsewhere;
  if (trackNo != 0) {
    const TrackLine* line = server_->Track(trackNo);
    ASSERT_NE(line, nullptr) << "no track " << trackNo;
    // This schedule is separate from the server's own. It shares the stadium number, tables,
    // stages and seed and differs in its track, so the server's stadium keeps racing on its usual
    // one.
    elsewhere =
        std::make_unique<StadiumSchedule>(stadiumNo, server_->Tables(), trackNo, *line, settings_.stages,
                                          settings_.entrantCount, settings_.seed, server_->NowOA());
    // MoveTo needs somewhere to report state changes and settlements; nothing here uses them.
    std::vector<State> changes;
    std::vector<Settlement> settlements;
    elsewhere->MoveTo(State::RACING, server_->NowOA(), changes, settlements);
    stadium = elsewhere.get();
  }
  const Race* race = stadium->ReplayRace();
  ASSERT_NE(race, nullptr);
  GameDataManager& data = *GameDataManager::Instance();
  data.SetStadiumData(stadium->StadiumRecord());
  // A copy, so `store` changes only what the client is given, while the betting list below still
  // comes from the untouched race.
  Replay replay = race->replay;
  if (store) store(replay);
  data.SetHorsePosition(replay);
  data.SetRaceRanking(replay);
  data.SetRecord(replay);
  data.SetUserRaceBettingDataList(StadiumSchedule::ReplayBettingOf(*race, userNo_));
  // All race data must be in GameDataManager before the Race scene is entered, because no replay
  // request is made on this path.
  data.SetReplay();
  ASSERT_NO_FATAL_FAILURE(EnterScene("Race"));
}

void SceneFixture::StartIn(const std::string& scene, const std::string& nickname) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignIn(nickname));
  ASSERT_NO_FATAL_FAILURE(EnterScene(scene));
}

void SceneFixture::FreezeClock() {
  frozenNow_ = platform::DateTime::Now();
  // The source reads frozenNow_ at each call, so moving the clock only takes a change to that
  // member.
  platform::SetNowSource([this] { return *frozenNow_; });
}

void SceneFixture::AdvanceClock(platform::TimeSpan span) {
  // Without this a first call would dereference an empty optional.
  if (!frozenNow_) FreezeClock();
  *frozenNow_ = *frozenNow_ + span;
}

void SceneFixture::ClockFollowsFrames() {
  if (!frozenNow_) FreezeClock();
  clockFollowsFrames_ = true;
}

void SceneFixture::Frame() {
  // The clock moves before the server and the engine run, so both see the same time within a
  // frame.
  if (clockFollowsFrames_) AdvanceClock(platform::TimeSpan::FromSeconds(1.0 / 60.0));
  if (server_) server_->Pump();
  engine_->Step(1.0 / 60.0);
  // Gives sockets and other threads a little real time; without it a loop of frames could use up
  // its engine time before a reply arrives.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool SceneFixture::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Uses the steady clock, so the limit still runs out when FreezeClock has stopped the game's
  // time.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Checked after `done`, so a condition met by the last frame still counts even if the deadline
    // has passed.
    if (std::chrono::steady_clock::now() > deadline) return false;
    Frame();
  }
  return true;
}

void SceneFixture::RunFor(double seconds) {
  // Measured on the engine's clock: RunFor(0.5) is about 30 frames of 1/60 s, however long they
  // really take.
  const double until = engine_->Clock().CurrentTime() + seconds;
  while (engine_->Clock().CurrentTime() < until) Frame();
}

void SceneFixture::Tap(const std::string& path) {
  const platform::Status tapped = platform::ui::UiInput::Click(path);
  ASSERT_TRUE(tapped) << path << ": " << tapped.Error();
  Frame();
}

void SceneFixture::TypeInto(const std::string& path, const std::string& text) {
  // Type names no target, so the tap has to select the field first.
  ASSERT_NO_FATAL_FAILURE(Tap(path));
  const platform::Status typed = platform::ui::UiInput::Type(text);
  ASSERT_TRUE(typed) << typed.Error();
  Frame();
}

void SceneFixture::PressBack() {
  const platform::Status pressed = platform::ui::UiInput::PressBack();
  ASSERT_TRUE(pressed) << pressed.Error();
  Frame();
}

platform::GameObject* SceneFixture::Find(const std::string& path) const {
  return engine_ ? engine_->Find(path) : nullptr;
}

// A missing object also gives false, so this alone does not tell a hidden object from a wrong
// path.
bool SceneFixture::IsActive(const std::string& path) const {
  const platform::GameObject* object = Find(path);
  return object != nullptr && object->ActiveInHierarchy();
}

std::string SceneFixture::TextAt(const std::string& path) const {
  const platform::GameObject* object = Find(path);
  const platform::ui::Text* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
  // The marker keeps a missing object or text component apart from a text that is empty.
  return text != nullptr ? text->GetText() : std::string("<none>");
}

std::string SceneFixture::ActiveSceneName() const {
  const platform::Scene* scene = engine_ ? engine_->ActiveScene() : nullptr;
  // With no engine or active scene the name is empty, so waits that compare names simply go on.
  return scene != nullptr ? scene->Name() : std::string();
}
