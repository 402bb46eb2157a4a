/*
 * Runs the race by playing the horses through a list of time stamps. PhysicsUpdate keeps the
 * current interval in _timeStampIndex and gives each horse that index with the time spent inside
 * it; Update announces the first three arrivals, and CheckEndState moves on at the race's end
 * time. PhysicsUpdate measures from _startTime on the fixed clock, the other two from
 * _raceStartTime on the frame clock, and StartState sets both.
 */
#include <algorithm>

#include "core/data/GameDataManager.h"
#include "core/horse/IHorseController.h"
#include "core/tables/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "race/IAnnouncerManager.h"
#include "race/Minimap.h"
#include "race/RaceStates.h"

namespace {
const platform::Time& Clock() {
  return platform::Engine::Current().Clock();
}
}  // namespace

StartRaceState::StartRaceState(IRaceManager& raceManager, IRaceInfo& raceInfo,
                               IRaceCameraManager& raceCameraManager)
    : ARaceState(raceManager, raceInfo), _raceCameraManager(raceCameraManager) {
  TableManager* tables = TableManager::Instance();
  if (tables == nullptr) return;
  auto track = tables->GetTrackData(_raceInfo.TrackIndex());
  auto distances = tables->RaceDistanceProperty_();
  if (track == nullptr || distances == nullptr) return;
  // Kept in one local vector so that the search and the subtraction below use the same list. With
  // distances 1000, 1200 and 1400, a track of 1400 gives index 2.
  const std::vector<int32_t> list = distances->Distances();
  auto found = std::find(list.begin(), list.end(), track->Track());
  // A length missing from the table leaves the distance clip out of the start call (-1).
  _distanceIndex = found == list.end() ? -1 : static_cast<int32_t>(found - list.begin());
}

void StartRaceState::StartState() {
  if (IGateController* gate = _raceInfo.GateCtrl()) gate->StartRace();
  for (IHorseController* horse : _raceInfo.HorseCtrls()) horse->StartRace();
  if (platform::GameObject* page = _raceInfo.RacePage()) page->SetActive(true);
  _raceStartTime = Clock().FrameTime();
  _startTime = Clock().FixedTime();
  _timeStampIndex = 0;
  _recordIndex = 0;
  GameDataManager::Instance()->SetRaceTime(0.0f);
  _raceManager.PlayHorseHoof();
  if (IAnnouncerManager* announcer = _raceInfo.IAnnouncerManager_())
    announcer->StartRaceAnnouncer(_distanceIndex);
}

void StartRaceState::PhysicsUpdate() {
  GameDataManager& data = *GameDataManager::Instance();
  std::span<const float> ts = _raceInfo.TimeStamps();
  const auto n = static_cast<int32_t>(ts.size());
  const int32_t i = _timeStampIndex;
  auto t = static_cast<float>(Clock().FixedTime() - _startTime);
  data.SetRaceTime(t);
  // From here t is the time since stamp i, no longer since the start. With stamps 0, 0.5, 1 and
  // 1.5 and i = 1, a race time of 0.54 becomes 0.04.
  if (i > 0 && i < n && t >= ts[static_cast<std::size_t>(i)]) t -= ts[static_cast<std::size_t>(i)];
  // The index stops at n - 2, so the last interval still has a stamp after it, and t keeps growing
  // there. At most one interval is passed per step; after a long gap the following steps catch up.
  if (i + 2 < n) {
    const float interval = ts[static_cast<std::size_t>(i) + 1] - ts[static_cast<std::size_t>(i)];
    if (t >= interval) {
      _timeStampIndex = i + 1;
      for (IHorseController* horse : _raceInfo.HorseCtrls()) horse->SetPrePosition(i + 1);
      data.SetCurrentRanking(i + 1);
      if (IAnnouncerManager* announcer = _raceInfo.IAnnouncerManager_()) announcer->OverTake();
      // The time left over carries into the new interval: at 0.52 with i = 0 and a second stamp of
      // 0.5, the index becomes 1 and t becomes 0.02.
      t -= interval;
    }
  }
  for (IHorseController* horse : _raceInfo.HorseCtrls()) horse->SetRacePosition(t, _timeStampIndex);
  const int16_t lane = data.GetFirstRankingLane();
  std::span<IHorseController* const> horses = _raceInfo.HorseCtrls();
  // A leader lane of 0 (no ranking) or outside the field leaves the minimap as it is this step.
  if (MinimapController* minimap = _raceInfo.MinimapCtrl();
      minimap != nullptr && lane >= 1 && lane <= static_cast<int32_t>(horses.size())) {
    minimap->GetPositionRatio(horses[static_cast<std::size_t>(lane) - 1]->Position(), _ratio);
    data.SetMinimapRatio(_ratio);
  }
  _raceCameraManager.PhysicsUpdate();
}

void StartRaceState::Update() {
  std::span<const float> records = _raceInfo.Records();
  if (_recordIndex >= 3 || static_cast<std::size_t>(_recordIndex) >= records.size()) return;
  if (Clock().FrameTime() - _raceStartTime <
      static_cast<double>(records[static_cast<std::size_t>(_recordIndex)]))
    return;
  IAnnouncerManager* announcer = _raceInfo.IAnnouncerManager_();
  // The place is counted even without an announcer. One call handles at most one arrival, so two
  // equal times are announced on successive updates.
  const int32_t place = _recordIndex++;
  if (announcer == nullptr) return;
  if (place == 0)
    announcer->GoalFirstAnnouncer(_raceInfo.StadiumIndex());
  else if (place == 1)
    announcer->GoalSecondAnnouncer();
  else
    announcer->GoalThirdAnnouncer();
}

void StartRaceState::CheckEndState() {
  if (Clock().FrameTime() - _raceStartTime >= static_cast<double>(_raceInfo.RaceEndTime()))
    _raceManager.NextRaceState();
}
