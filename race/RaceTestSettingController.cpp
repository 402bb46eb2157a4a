/*
 * Starts a race from a replay file on disk and adjusts two sound volumes from a panel. Start fills
 * the dropdown from the track table, and OnStart turns the choice into a track, reads and checks
 * its replay, hands the data to GameDataManager and then switches the race manager's object on. A
 * failed check goes through Refuse, which leaves that object and the stored race data untouched.
 */
#include "race/RaceTestSettingController.h"

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/TableManager.h"
#include "online/client/ReplayCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/TextFiles.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"
#include "race/AnnouncerManager.h"
#include "race/ReplayFile.h"

namespace {

// The stadium whose scene is the track's; else the stadium of the same number, as the content pairs
// them; 0 when neither exists.
int16_t StadiumOfTrack(const TableManager& tables, const IStadiumTrackProperty& track) {
  // The scene name is tried over the whole table before the number is, so a scene match wins even
  // if another stadium has the track's number. Track 3 with a scene no stadium shares gets stadium
  // 3 if there is one.
  for (const auto& stadium : tables.StadiumProperties())
    if (stadium->SceneName() == track.SceneName()) return static_cast<int16_t>(stadium->Index());
  for (const auto& stadium : tables.StadiumProperties())
    if (stadium->Index() == track.Index()) return static_cast<int16_t>(stadium->Index());
  return 0;
}

// Turns a fraction into text without a percent sign: 0.5 is formatted as 50.
std::string Percent(float value) {
  return platform::FormatGeneral(value * 100.0f);
}

}  // namespace

void RaceTestSettingController::Awake() {
  // The test scene does not pass through the title, which loads the tables in the game.
  if (TableManager* tables = TableManager::Instance()) tables->LoadTable();
}

void RaceTestSettingController::Start() {
  // Emptied first, so entries wired in beforehand are not mixed with those of the table.
  _trackList.clear();
  if (const TableManager* tables = TableManager::Instance())
    for (const auto& track : tables->TrackProperties()) _trackList.push_back(std::to_string(track->Index()));
  if (platform::ui::Dropdown* dropdown = _trackDropdown.Get()) {
    dropdown->ClearOptions();
    dropdown->AddOptions(_trackList);
  }
}

void RaceTestSettingController::Initialize(AnnouncerManager* announcerManager) {
  _announcerManager = announcerManager;
}

void RaceTestSettingController::OnStartSelected() {
  if (platform::ui::Dropdown* dropdown = _trackDropdown.Get()) OnStart(*dropdown);
}

void RaceTestSettingController::OnStart(platform::ui::Dropdown& dropdown) {
  // The option's position picks the track, not its label: position 0 is track 1. The labels are
  // the tracks' Index values, so the two agree while the table lists tracks 1, 2, 3 in that order.
  const int32_t trackNo = dropdown.Value() + 1;
  const TableManager* tables = TableManager::Instance();
  // A missing table manager ends in the same refusal as an unknown track.
  auto track = tables != nullptr ? tables->GetTrackData(trackNo) : nullptr;
  if (track == nullptr) return Refuse("no track " + std::to_string(trackNo));
  const std::filesystem::path file = ReplayFilePath(platform::DataFolder(), trackNo);
  const std::optional<std::string> text = platform::ReadTextFile(file);
  if (!text) return Refuse(file.string() + ": cannot be read");
  Replay replay;
  std::string error;
  if (!ParseReplayJson(*text, replay, error)) return Refuse(file.string() + ": " + error);
  // The replay is checked against the horse number of this track, before anything is stored.
  if (!IsPlayableReplay(replay, track->HorseNumber()))
    return Refuse(file.string() + ": the replay cannot be played on track " + std::to_string(trackNo));

  GameDataManager& data = *GameDataManager::Instance();
  data.SetHorsePosition(replay);
  data.SetRaceRanking(replay);
  data.SetRecord(replay);
  Stadium stadium;
  stadium.stadiumNo_ = StadiumOfTrack(*tables, *track);
  stadium.trackNo_ = static_cast<int16_t>(trackNo);
  data.SetStadiumData(stadium);
  _lastError.clear();
  if (platform::ui::Text* message = _messageText.Get()) message->SetText("");
  // Switched on last, when the replay and the stadium are already in place.
  if (platform::GameObject* manager = _raceManagerObject.Get()) manager->SetActive(true);
}

void RaceTestSettingController::Refuse(std::string why) {
  platform::LogWarning("race test: {}", why);
  if (platform::ui::Text* message = _messageText.Get()) message->SetText(why);
  // Moved only here, as the log and the message still read the text.
  _lastError = std::move(why);
}

void RaceTestSettingController::SetHorseSoundVolume(platform::ui::Slider& slider) {
  SetHorseSoundVolumeValue(slider.Value());
}

void RaceTestSettingController::SetAnnouncerVolume(platform::ui::Slider& slider) {
  SetAnnouncerVolumeValue(slider.Value());
}

// The text follows the slider even when there is no sound manager.
void RaceTestSettingController::SetHorseSoundVolumeValue(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetHorseVolume(value);
  if (platform::ui::Text* text = _horseVolumeText.Get()) text->SetText(Percent(value));
}

void RaceTestSettingController::SetAnnouncerVolumeValue(float value) {
  // Without a manager the slider changes only its text.
  if (AnnouncerManager* announcer = _announcerManager.Get()) announcer->SetVolume(value);
  if (platform::ui::Text* text = _announcerVolumeText.Get()) text->SetText(Percent(value));
}
