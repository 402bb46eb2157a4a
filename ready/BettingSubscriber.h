#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/GameEnums.h"
#include "core/data/ReadySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "ready/BettingBoxSubscriber.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace platform::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace platform::ui
class AScrollController;
class ExactToggle;
class IOddsData;
class IReadyManager;
class IReadyNetworkManager;
class IStadiumData;
class IStadiumProperty;
class IUserBettingDataList;
class IUserData;

// The betting page: the stake, Win and Show buttons that add a ticket at once, the quinella and exacta
// pickers, the odds of every choice and the ticket strip. Adding changes only the client's ticket
// list; the bet button sends the unplaced tickets one at a time. Only lanes that run in this race can
// be picked, and an exacta needs two different lanes.
class BettingSubscriber : public platform::Component, public IBettingSubscriber, public IBettingGold {
 public:
  static constexpr int32_t kLanes = 12;

  void Initialize(IReadyManager* readyManager, IReadyNetworkManager* readyNetworkManager);

  void RefreshOdds() override;
  void RefreshList() override;
  void RefreshAddScrollItem(int32_t count) override;
  void RefreshRemoveScrollItem(int32_t count) override;
  void CancelBetting(int64_t gold, uint64_t bettingID) override;

  void OnPlus();
  void OnMinus();
  void OnWinButton(int32_t number);
  void OnShowButton(int32_t number);
  void OnQuinButton();
  void OnExactButton();
  void OnQuinToggle(bool enable);
  void OnExactFirstToogle(bool enable);
  void OnExactSecondToogle(bool enable);
  void OnReset();
  void OnBet();

  int64_t BettingGold() const { return _bettingGold; }
  int64_t CurrentBettingGold() const { return _currentBettingGold; }

  // Wired in the page.
  platform::Weak<platform::ui::Text> _bettingGoldText;
  std::vector<platform::Weak<platform::ui::Text>> _winOddsTexts;
  std::vector<platform::Weak<platform::ui::Text>> _showOddsTexts;
  // The lane buttons, index = lane - 1, so lanes that do not run cannot be pressed.
  std::vector<platform::Weak<platform::ui::Button>> _winButtons;
  std::vector<platform::Weak<platform::ui::Button>> _showButtons;
  // The runner rows, index = lane - 1: horse name and saddle-cloth chip with its lane number.
  std::vector<platform::Weak<platform::ui::Text>> _runnerNameTexts;
  std::vector<platform::Weak<platform::ui::Image>> _runnerChipImages;
  std::vector<platform::Weak<platform::ui::Text>> _runnerChipTexts;
  platform::Weak<platform::Transform> _quinRoot;
  platform::Weak<platform::ui::Text> _quinNumbersText;
  platform::Weak<platform::ui::Text> _quinOddsText;
  platform::Weak<platform::GameObject> _quinButton;
  platform::Weak<platform::Transform> _exactFirstRoot;
  platform::Weak<platform::Transform> _exactSecondRoot;
  platform::Weak<platform::ui::Text> _exactNumberText;
  platform::Weak<platform::ui::Text> _exactOddsText;
  platform::Weak<platform::GameObject> _exactButton;
  platform::Weak<AScrollController> _scrollCtrl;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The checks and the ticket of every add button; false when refused.
  bool AddTicket(BettingTypeEnum type, int16_t first, int16_t second);
  bool IsLaneOpen(int32_t lane) const {
    return lane >= 1 && lane <= kLanes && _laneOpen[static_cast<size_t>(lane - 1)];
  }
  void OpenLanes();
  void ShowStake();
  void ShowQuinPick();
  void ShowExactPick();
  void ClearQuinPicker();
  void ClearExactPicker();
  static int32_t OnLane(const std::vector<platform::Weak<ExactToggle>>& row);

  IReadyManager* _readyManager = nullptr;
  IReadyNetworkManager* _readyNetworkManager = nullptr;
  IUserData* _userData = nullptr;
  IStadiumData* _stadiumData = nullptr;
  IOddsData* _iOddsData = nullptr;
  IUserBettingDataList* _iUserBettingDataList = nullptr;
  std::shared_ptr<const IStadiumProperty> _stadiumProperty;
  int64_t _bettingGold = 0;
  int64_t _currentBettingGold = 0;
  int32_t _quinCount = 0;
  std::vector<platform::Weak<platform::ui::Toggle>> _quinToggles;
  std::array<int32_t, 2> _quinNumbers{0, 0};
  std::vector<platform::Weak<ExactToggle>> _exactFirstToggles;
  std::vector<platform::Weak<ExactToggle>> _exactSecondToggles;
  int32_t _exactFirstNumber = 0;
  int32_t _exactSecondNumber = 0;
  std::vector<platform::Weak<BettingBoxSubscriber>> _bettingBoxSubs;
  std::array<bool, kLanes> _laneOpen{};
};
