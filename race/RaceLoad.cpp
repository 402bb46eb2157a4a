// LoadRace: every per-race object, in the order the states rely on. Each piece is checked as it comes;
// the first one missing stops the load and the race goes back to the lobby.
#include "core/data/GameDataManager.h"
#include "core/horse/HorseController.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "race/AnnouncerManager.h"
#include "race/AudienceSoundController.h"
#include "race/GateController.h"
#include "race/Minimap.h"
#include "race/RaceContent.h"
#include "race/RaceManager.h"
#include "race/RacePageSubscriber.h"
#include "race/RaceSoundManager.h"

namespace {

// Null stands for two failures, a load that gave no object and an object without the component, so
// callers test the Loaded value again to choose the error text.
template <typename T>
T* Made(const platform::Loaded<platform::GameObject*>& made) {
  return made ? (*made)->GetComponent<T>() : nullptr;
}

}  // namespace

// Each failing step returns through fail, so the steps after it never run and _raceInfo keeps only
// what the earlier steps stored.
void RaceManager::LoadRace() {
  auto fail = [this](const std::string& error) { OnRaceLoadError(error); };
  const std::string trackNumber = std::to_string(_raceInfo.trackIndex_);
  auto trackAsset =
      AssetBundleLoader::LoadAssetBundle<TrackPointInfoAsset>("track/" + trackNumber, trackNumber + "_Track");
  if (!trackAsset) return fail(trackAsset.Error());
  const TrackPointInfoAsset& track = **trackAsset;
  // The first two key points are read by index further down, where they set the start direction
  // and the gate's place, so a shorter track has to stop here.
  if (track.TrackPoints.size() < 2) return fail("the track has fewer than two key points");

  auto countDown = AssetBundleLoader::InstantiateAssetBundle("raceui", "CountDown", _uiCanvas.Get());
  if (!countDown) return fail(countDown.Error());
  _raceInfo.countDown_ = *countDown;
  (*countDown)->GetTransform().SetAsFirstSibling();
  (*countDown)->SetActive(false);

  // The page comes before the horses because each horse is handed one of the page's markers when
  // it is set up.
  auto page = AssetBundleLoader::InstantiateAssetBundle("raceui", "RacePage", _uiCanvas.Get());
  RacePageSubscriber* racePage = Made<RacePageSubscriber>(page);
  if (racePage == nullptr) return fail(page ? "RacePage has no RacePageSubscriber" : page.Error());
  _racePageSub = racePage;
  _raceInfo.racePage_ = *page;
  racePage->Initialize(this, track);
  (*page)->GetTransform().SetAsFirstSibling();
  (*page)->SetActive(false);

  const glm::vec3 p0 = track.TrackPoints[0].Position;
  const glm::vec3 p1 = track.TrackPoints[1].Position;
  // Horses and gate share this one rotation, so they face the same way along the first stretch of
  // track.
  const glm::quat startRotation = GateController::StartRotation(p0, p1);

  const auto positions = _ihorsePositionDataList->HorsePositionDatas();
  const std::vector<IRaceHorseMarkerSubscriber*> markers = racePage->HorseMarkerSubs();
  // The loop reads markers[order] without a bounds check. With 8 horses and 5 markers the load
  // stops here instead of reading past the end.
  if (markers.size() < positions.size()) return fail("the race page has fewer markers than horses");
  TableManager& tables = *TableManager::Instance();
  // With an empty entrant list the horses keep the size and colours they were instantiated with.
  const bool dressed = _iStadiumData->EntrantListCount() > 0;
  for (std::size_t order = 0; order < positions.size(); ++order) {
    auto horse = AssetBundleLoader::InstantiateAssetBundle("horse", "Horse");
    HorseController* controller = Made<HorseController>(horse);
    if (controller == nullptr || positions[order] == nullptr)
      return fail(horse ? "Horse has no HorseController" : horse.Error());
    controller->InitRace(*positions[order], startRotation, markers[order]);
    if (dressed) {
      // Entrants are looked up by the same zero-based order as the positions. A missing entrant or
      // table row only skips the dressing of that horse; the race still loads.
      auto entrant = _iStadiumData->GetEntrantData(static_cast<int32_t>(order));
      auto row = entrant ? tables.GetHorseData(entrant->HorseNumber()) : nullptr;
      if (row != nullptr) {
        controller->SetScale(row->Size());
        controller->SetRaceColor(row->HorseColor(), entrant->FabricColor(), entrant->PatternIndex());
      }
    }
    // Appending in loop order keeps the rule that lane n sits at element n - 1: order 0 becomes
    // lane 1.
    _raceInfo.horseCtrls_.push_back(controller);
  }

  // The scene name from this row picks the gate, the audience and the minimap location, so the row
  // is needed before those three.
  auto stadiumRow = tables.GetStadiumData(_raceInfo.stadiumIndex_);
  if (stadiumRow == nullptr) return fail("no stadium row " + std::to_string(_raceInfo.stadiumIndex_));
  const std::string& stadiumScene = stadiumRow->SceneName();
  // Only the bundle name is put in lower case; the asset name keeps its capitals. A scene called
  // "Abc" is looked up as "Abc_Gate" in "map/abc".
  auto gate = AssetBundleLoader::InstantiateAssetBundle(MapBundle(stadiumScene), stadiumScene + "_Gate");
  GateController* gateCtrl = Made<GateController>(gate);
  if (gateCtrl == nullptr) return fail(gate ? "the gate has no GateController" : gate.Error());
  gateCtrl->Initialize(
      GateController::GatePosition(p0, p1, stadiumRow->StartPosSpace(), stadiumRow->HorseSpace()),
      startRotation);
  _raceInfo.gateCtrl_ = gateCtrl;

  // The camera states hold the horses as a span, so this waits until the list is complete: a later
  // push_back could move the elements and leave the span dangling. An empty string means success.
  if (std::string error =
          _raceCameraManager.LoadRaceCamera(_raceInfo.horseCtrls_, _raceInfo.trackIndex_, _cameraTrans.Get());
      !error.empty())
    return fail(error);

  auto trackRow = tables.GetTrackData(_raceInfo.trackIndex_);
  if (trackRow == nullptr) return fail("no track row " + trackNumber);

  auto audience =
      AssetBundleLoader::InstantiateAssetBundle(MapBundle(stadiumScene), stadiumScene + "_Audience");
  // Stored before the test, so a failed load leaves null in the context.
  _raceInfo.audienceSoundCtrl_ = Made<AudienceSoundController>(audience);
  if (_raceInfo.audienceSoundCtrl_ == nullptr)
    return fail(audience ? "the audience has no sound" : audience.Error());

  auto announcer = AssetBundleLoader::InstantiateAssetBundle("sound", "AnnouncerManager");
  AnnouncerManager* announcerManager = Made<AnnouncerManager>(announcer);
  if (announcerManager == nullptr) return fail(announcer ? "no AnnouncerManager" : announcer.Error());
  announcerManager->Initialize(_raceInfo.trackIndex_, track);
  _raceInfo.announcerManager_ = announcerManager;

  auto location =
      AssetBundleLoader::InstantiateAssetBundle(MapBundle(stadiumScene), stadiumScene + "_MinimapLocation");
  _raceInfo.minimapCtrl_ = Made<MinimapController>(location);
  if (_raceInfo.minimapCtrl_ == nullptr) return fail(location ? "no MinimapController" : location.Error());

  // Additive loading puts the map scene beside the race scene; a Single load would replace the
  // scene that holds the objects made above. The call only begins the load, and the operation kept
  // in async_ lets the states follow it.
  auto async = AssetBundleLoader::LoadAssetBundleSceneAsync("mapscene", trackRow->SceneName(),
                                                            platform::LoadSceneMode::Additive);
  if (!async) return fail(async.Error());
  _raceInfo.async_ = *async;

  auto sound = AssetBundleLoader::InstantiateAssetBundle("sound", "RaceSoundManager");
  // Until this last step succeeds, PlayHorseHoof and StopHorseHoof find no sound manager and do
  // nothing.
  _raceSoundManager = Made<RaceSoundManager>(sound);
  if (!_raceSoundManager) return fail(sound ? "no RaceSoundManager" : sound.Error());
}
