/*
 * Keeps the race page in step with the race. Awake registers the page as observer of the ranking
 * and the race clock, and the refresh methods pull current values from GameDataManager rather than
 * receiving them. Rank icons trade places among x positions recorded by the first Update, so
 * RefreshRanking relies on that Update having run. Lanes count from 1, while the icon and marker
 * lists count from 0. Initialize lays out a chain of trigger boxes, and NextTrigger hands the
 * active role from one box to the next.
 */
#include "race/RacePageSubscriber.h"

#include <algorithm>

#include "core/data/GameDataManager.h"
#include "core/tables/TableManager.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "race/Minimap.h"
#include "race/RaceContent.h"
#include "race/RacePageParts.h"
#include "race/TrackSide.h"
#include "race/TriggerBox.h"

void RacePageSubscriber::Awake() {
  GameDataManager& data = *GameDataManager::Instance();
  data.ICurrentRankingData_().SetObserver(this);
  data.IRaceTimeData_().SetObserver(this);
  const IStadiumData& stadium = data.CurrentStadiumData();
  // Lanes in the field: the entrants, or the runners of the first frame when the race has no entrant list.
  _entrantCount = std::max<int32_t>(stadium.EntrantListCount(),
                                    static_cast<int32_t>(data.ICurrentRankingData_().RankingView().size()));
  for (std::size_t order = 0; order < _horseIconSubs.size(); ++order) {
    RaceHorseIconSubscriber* icon = _horseIconSubs[order].Get();
    RaceHorseMarkerSubscriber* marker =
        order < _horseMarkerSubs.size() ? _horseMarkerSubs[order].Get() : nullptr;
    const bool inField = static_cast<int32_t>(order) < _entrantCount;
    if (icon != nullptr) icon->GetGameObject().SetActive(inField);
    // Markers outside the field are only switched off here; those inside it get their first
    // visibility from the ranking loop further down.
    if (marker != nullptr && !inField) marker->SetActive(false);
    if (!inField) continue;
    auto entrant = stadium.GetEntrantData(static_cast<int32_t>(order));
    // A lane without entrant data is still set up, in plain white.
    const glm::vec4 color = entrant ? entrant->FabricColor() : glm::vec4(1.0f);
    if (icon != nullptr) icon->Initialize(static_cast<int32_t>(order), color, _horseBriefSub.Get());
    if (marker != nullptr) marker->Initialize(static_cast<int32_t>(order), color);
  }
  // Without a track row the distance text and the minimap are both left out, and _minimapGoalCtrl
  // stays null, which ShowMinimapGoal tolerates.
  if (auto track = TableManager::Instance()->GetTrackData(stadium.TrackIndex())) {
    if (_raceDistanceText) _raceDistanceText->SetText(std::to_string(track->Track()) + "m");
    auto minimap = AssetBundleLoader::InstantiateAssetBundle(
        MapBundle(track->SceneName()), track->SceneName() + "_Minimap_Race", _minimapTrans.Get());
    if (minimap) {
      (*minimap)->GetTransform().SetAsFirstSibling();
      _minimapGoalCtrl = (*minimap)->GetComponent<MinimapGoalController>();
    } else {
      platform::LogWarning("{}", minimap.Error());
    }
  }
  _markerCount = _markerRoot ? static_cast<int32_t>(_markerRoot->ChildCount()) : 0;
  std::span<const int16_t> ranking = data.ICurrentRankingData_().RankingView();
  // Before the first ranking refresh, i serves as both place and marker index, so the markers of
  // lanes 1 to 5 are shown, whatever lanes the ranking holds.
  for (std::size_t i = 0; i < ranking.size() && i < _horseMarkerSubs.size(); ++i) {
    RaceHorseMarkerSubscriber* marker = _horseMarkerSubs[i].Get();
    if (marker == nullptr || static_cast<int32_t>(i) >= _entrantCount) continue;
    const bool shown = static_cast<int32_t>(i) < kMarkedPlaces;
    marker->SetActive(shown);
    if (shown) {
      marker->SetBuff(false, false);
      marker->SetSibling(_markerCount - 1 - static_cast<int32_t>(i));
    }
  }
  for (auto& row : _raceBettingSubs)
    if (row) row->Refresh(nullptr);
  if (_raceBettingPanel) _raceBettingPanel->SetActive(false);
}

void RacePageSubscriber::OnDestroy() {
  // The data manager may already be gone at teardown. If it is still there, it must drop its
  // pointers to this page before the page dies.
  if (GameDataManager* data = GameDataManager::Instance()) {
    data->ICurrentRankingData_().ClearObserver();
    data->IRaceTimeData_().ClearObserver();
  }
  _triggerList.clear();
}

void RacePageSubscriber::Initialize(IRaceUIManager* raceManager,
                                    const TrackPointInfoAsset& trackPointInfoAsset) {
  _raceUIManager = raceManager;
  const std::vector<TrackPointInfo>& points = trackPointInfoAsset.TrackPoints;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].PointType != PointTypeEnum::CurveEnd) continue;
    // A curve end that closes the list has no straight after it to stand beside.
    if (i + 1 >= points.size()) continue;
    const glm::vec3 d = points[i + 1].Position - points[i].Position;
    // The box stands 10 units to the side of the curve's end, unrotated. For d = (0, 0, 5),
    // TrackSide gives (1, 0, 0), so the box is shifted by +10 along x.
    platform::GameObject* box = MakeTriggerBox(
        "MinimapGoalTrigger", points[i].Position + TrackSide(d) * 10.0f, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A curve end followed directly by the GameEnd point opens the final straight.
    const bool last = points[i + 1].PointType == PointTypeEnum::GameEnd;
    box->AddComponent<MinimapGoalTriggerController>()->Initialize(
        this, last ? MinimapGoalTriggerType::LastStraight : MinimapGoalTriggerType::Straight);
    // MakeTriggerBox returns an active box, so each one is hidden here and only the first is
    // switched back on after the loop.
    box->SetActive(false);
    _triggerList.emplace_back(box);
  }
  _currentTriggerIndex = 0;
  if (!_triggerList.empty() && _triggerList.front()) _triggerList.front()->SetActive(true);
}

std::vector<IRaceHorseMarkerSubscriber*> RacePageSubscriber::HorseMarkerSubs() const {
  std::vector<IRaceHorseMarkerSubscriber*> markers;
  // An unset marker goes in as null rather than being skipped, so index k still means lane k + 1;
  // callers have to expect nulls.
  for (const auto& marker : _horseMarkerSubs) markers.push_back(marker.Get());
  return markers;
}

// Runs its body once. The layout group is switched off first so it cannot pull the icons back into
// line after RefreshRanking moves them; the x positions it gave them become the fixed slots, slot
// 0 for first place.
void RacePageSubscriber::Update() {
  if (_isInit) return;
  if (_briefingLayoutGroup) _briefingLayoutGroup->SetEnabled(false);
  for (std::size_t i = 0; i < _horseIconSubs.size() && i < kSlots; ++i)
    if (_horseIconSubs[i]) _positions[i] = _horseIconSubs[i]->PosX();
  _isInit = true;
}

void RacePageSubscriber::RefreshRanking() {
  const IRankingData& ranking = GameDataManager::Instance()->ICurrentRankingData_();
  std::span<const int16_t> lanes = ranking.RankingView();
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const int32_t lane = lanes[i];
    // Lane 0 or a lane beyond the field has no icon or marker to move.
    if (lane < 1 || lane > _entrantCount) continue;
    const auto index = static_cast<std::size_t>(lane) - 1;
    // With ranking {3, 1, 2}, place 0 holds lane 3, so icon 2 moves to _positions[0], icon 0 to
    // _positions[1] and icon 1 to _positions[2].
    if (index < _horseIconSubs.size() && i < kSlots && _horseIconSubs[index])
      _horseIconSubs[index]->SetPosition(_positions[i]);
    if (index >= _horseMarkerSubs.size() || !_horseMarkerSubs[index]) continue;
    RaceHorseMarkerSubscriber& marker = *_horseMarkerSubs[index];
    if (static_cast<int32_t>(i) < kMarkedPlaces) {
      marker.SetActive(true);
      // Buffs are looked up by place, not by lane, unlike the marker they are shown on.
      marker.SetBuff(ranking.GameBuff(static_cast<int32_t>(i)), ranking.CourseBuff(static_cast<int32_t>(i)));
      // Better places get higher sibling numbers, so the leader is drawn over the rest: with 12
      // markers the leader gets 11 and fifth place 7.
      marker.SetSibling(_markerCount - 1 - static_cast<int32_t>(i));
    } else {
      marker.SetActive(false);
    }
  }
}

void RacePageSubscriber::AddBetRow(std::size_t& row, const std::shared_ptr<IUserRaceBettingData>& bet) {
  // A null bet takes no row, which keeps the filled rows contiguous. A row whose widget is unset
  // is still counted as used.
  if (bet == nullptr || row >= _raceBettingSubs.size()) return;
  if (_raceBettingSubs[row]) _raceBettingSubs[row]->Refresh(bet.get());
  ++row;
}

void RacePageSubscriber::RefreshRankingBetting() {
  std::span<const int16_t> lanes = GameDataManager::Instance()->ICurrentRankingData_().RankingView();
  const IUserRaceBettingDataList& bets = GameDataManager::Instance()->IUserRaceBettingDataList_();
  // A place the ranking does not reach yields lane 0, so the lookups below can run on a short or
  // empty ranking.
  auto lane = [&](std::size_t place) -> int32_t { return place < lanes.size() ? lanes[place] : 0; };
  const int32_t f = lane(0), s = lane(1), t = lane(2);
  std::size_t row = 0;
  // The call order is the display order, and it decides which bets drop out when rows run short.
  // If only the win and quinella lookups return a bet, they fill rows 0 and 1.
  AddBetRow(row, bets.GetWinRaceBetting(f));
  AddBetRow(row, bets.GetShowRaceBetting(f));
  AddBetRow(row, bets.GetShowRaceBetting(s));
  AddBetRow(row, bets.GetShowRaceBetting(t));
  AddBetRow(row, bets.GetQuinRaceBetting(f, s));
  AddBetRow(row, bets.GetExactRaceBetting(f, s));
  // Must come before the loop below, which advances row past the filled ones while blanking the
  // rest.
  if (_raceBettingPanel) _raceBettingPanel->SetActive(row > 0);
  for (; row < _raceBettingSubs.size(); ++row)
    if (_raceBettingSubs[row]) _raceBettingSubs[row]->Refresh(nullptr);
}

void RacePageSubscriber::RefreshRaceTime() {
  if (_raceTimeText) _raceTimeText->SetText(GameDataManager::Instance()->IRaceTimeData_().RaceTime());
}

// After the last box the index moves past the end of the list; from then on the bounds checks turn
// further calls into plain increments that activate nothing.
void RacePageSubscriber::NextTrigger() {
  const auto count = static_cast<int32_t>(_triggerList.size());
  if (_currentTriggerIndex < count && _triggerList[static_cast<std::size_t>(_currentTriggerIndex)])
    _triggerList[static_cast<std::size_t>(_currentTriggerIndex)]->SetActive(false);
  ++_currentTriggerIndex;
  if (_currentTriggerIndex < count && _triggerList[static_cast<std::size_t>(_currentTriggerIndex)])
    _triggerList[static_cast<std::size_t>(_currentTriggerIndex)]->SetActive(true);
}

void RacePageSubscriber::ShowMinimapGoal() {
  if (_minimapGoalCtrl != nullptr) _minimapGoalCtrl->ShowMinimapGoal();
}

void RacePageSubscriber::OnQuitMessageBox() {
  if (_raceUIManager != nullptr) _raceUIManager->OnQuitMessageBox();
}
