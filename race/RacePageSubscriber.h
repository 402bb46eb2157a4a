#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/data/RaceSubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "race/RaceInterfaces.h"

namespace platform::ui {
class LayoutGroup;
class Text;
}  // namespace platform::ui
class HorseBriefSubscriber;
class IUserRaceBettingData;
class MinimapGoalController;
class RaceBettingSubscriber;
class RaceHorseIconSubscriber;
class RaceHorseMarkerSubscriber;
class TrackPointInfoAsset;

// The race page: the rank bar, the markers over the first five, the race clock and distance, the
// player's paying bets, the horse brief, the minimap with its goal chain and the quit button.
class RacePageSubscriber : public platform::Component,
                           public IRacePageSubscriber,
                           public IRacePageTriggerSubscriber {
 public:
  static constexpr std::size_t kSlots = 12;
  static constexpr int32_t kMarkedPlaces = 5;

  void Initialize(IRaceUIManager* raceManager, const TrackPointInfoAsset& trackPointInfoAsset);
  // One marker per horse, lane order; the horses drive them every frame.
  std::vector<IRaceHorseMarkerSubscriber*> HorseMarkerSubs() const;
  std::size_t MarkerCount() const { return _horseMarkerSubs.size(); }

  void RefreshRanking() override;
  void RefreshRaceTime() override;
  void RefreshRankingBetting() override;
  void NextTrigger() override;
  void ShowMinimapGoal() override;
  void OnQuitMessageBox();

  const std::vector<platform::Weak<platform::GameObject>>& Triggers() const { return _triggerList; }
  int32_t CurrentTriggerIndex() const { return _currentTriggerIndex; }

  // Wired in the template.
  std::vector<platform::Weak<RaceHorseIconSubscriber>> _horseIconSubs;
  std::vector<platform::Weak<RaceHorseMarkerSubscriber>> _horseMarkerSubs;
  platform::Weak<platform::ui::Text> _raceTimeText;
  platform::Weak<platform::ui::Text> _raceDistanceText;
  platform::Weak<platform::ui::LayoutGroup> _briefingLayoutGroup;
  platform::Weak<platform::Transform> _minimapTrans;
  platform::Weak<platform::Transform> _markerRoot;
  platform::Weak<HorseBriefSubscriber> _horseBriefSub;
  std::vector<platform::Weak<RaceBettingSubscriber>> _raceBettingSubs;
  // The panel around the rows, shown only while a row is (none: the rows stand alone).
  platform::Weak<platform::GameObject> _raceBettingPanel;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Fills the next free paying-bet row; bets beyond the rows are left out.
  void AddBetRow(std::size_t& row, const std::shared_ptr<IUserRaceBettingData>& bet);

  IRaceUIManager* _raceUIManager = nullptr;
  int32_t _markerCount = 0;
  int32_t _entrantCount = 0;
  std::array<float, kSlots> _positions{};
  bool _isInit = false;
  std::vector<platform::Weak<platform::GameObject>> _triggerList;
  int32_t _currentTriggerIndex = 0;
  MinimapGoalController* _minimapGoalCtrl = nullptr;
};
