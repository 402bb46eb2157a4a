/*
 * Runs the betting page: it turns button and toggle events into tickets in the client's list and
 * keeps the odds, pickers and stake text in step. Awake caches the data sources and collects the
 * toggles and ticket lines; OnEnable then registers the page as observer, resets the stake and
 * marks the running lanes before drawing odds. Every add button ends in AddTicket, which checks
 * gold and race limit against the running total _currentBettingGold. The pickers build their pair
 * through the toggle handlers, and their confirm button is visible just while the pair is
 * complete.
 */
#include "ready/BettingSubscriber.h"

#include <string>

#include "core/data/AccountInterfaces.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/IReadyManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/tables/PropertyInterfaces.h"
#include "core/tables/TableManager.h"
#include "core/ui/AScrollController.h"
#include "core/ui/ClothNumberColor.h"
#include "online/client/IReadyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ready/ExactToggle.h"
#include "ready/ReadyEffects.h"
#include "ready/ReadyTexts.h"

namespace {

// The position in the result stands for the lane: element 0 is lane 1. The hierarchy order under
// the root therefore has to follow the lane numbers.
template <typename T>
std::vector<platform::Weak<T>> Collect(const platform::Weak<platform::Transform>& root) {
  std::vector<platform::Weak<T>> found;
  if (const platform::Transform* transform = root.Get()) {
    for (T* component : transform->GetGameObject().GetComponentsInChildren<T>(true))
      found.emplace_back(component);
  }
  return found;
}

void SetText(const platform::Weak<platform::ui::Text>& text, std::string value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::move(value));
}

void EnableText(const platform::Weak<platform::ui::Text>& text, bool enabled) {
  if (platform::ui::Text* label = text.Get()) label->SetEnabled(enabled);
}

void SetShown(const platform::Weak<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

void SetAlpha(platform::ui::Graphic& graphic, bool open) {
  platform::Color colour = graphic.GetColor();
  colour.a = open ? 1.0f : kUnavailableAlpha;
  graphic.SetColor(colour);
}

// A lane that does not run looks unavailable as well as being so: its button and caption dimmed.
template <typename Selectable>
void OpenLane(Selectable* selectable, bool open) {
  // Button lists may hold empty slots, so a null selectable is accepted.
  if (selectable == nullptr) return;
  selectable->SetInteractable(open);
  if (auto* background = selectable->GetGameObject().template GetComponent<platform::ui::Image>())
    SetAlpha(*background, open);
  for (platform::ui::Text* caption :
       selectable->GetGameObject().template GetComponentsInChildren<platform::ui::Text>(true))
    SetAlpha(*caption, open);
}

// RefreshOdds uses this as the sign that a picker holds a complete pair. A missing object counts
// as not shown.
bool IsShown(const platform::Weak<platform::GameObject>& object) {
  const platform::GameObject* target = object.Get();
  return target != nullptr && target->ActiveSelf();
}

}  // namespace

void BettingSubscriber::Awake() {
  GameDataManager& data = *GameDataManager::Instance();
  _userData = &data.IUserData_();
  _stadiumData = &data.CurrentStadiumData();
  _iOddsData = &data.IOddsData_();
  _iUserBettingDataList = &data.IUserBettingDataList_();

  _quinToggles = Collect<platform::ui::Toggle>(_quinRoot);
  _exactFirstToggles = Collect<ExactToggle>(_exactFirstRoot);
  _exactSecondToggles = Collect<ExactToggle>(_exactSecondRoot);

  AScrollController* scroll = _scrollCtrl.Get();
  // Without a scroll area the ticket lines stay uncollected, while the pickers and odds set up
  // above still work.
  if (scroll == nullptr || scroll->Content() == nullptr) return;
  for (BettingBoxSubscriber* line :
       scroll->Content()->GetGameObject().GetComponentsInChildren<BettingBoxSubscriber>(true)) {
    line->Initialize(this);
    _bettingBoxSubs.emplace_back(line);
  }
  // The first line's width stands for all lines; it stays 0 when there is no line or no rectangle.
  float lineWidth = 0.0f;
  if (!_bettingBoxSubs.empty()) {
    if (auto* rect = _bettingBoxSubs.front()->GetGameObject().GetComponent<platform::ui::RectTransform>())
      lineWidth = rect->Width();
  }
  scroll->Initialize(data.UserBettingDataCount(), lineWidth,
                     static_cast<int32_t>(_bettingBoxSubs.size()) - 2);
}

void BettingSubscriber::Initialize(IReadyManager* readyManager, IReadyNetworkManager* readyNetworkManager) {
  _readyManager = readyManager;
  _readyNetworkManager = readyNetworkManager;
}

// The order matters: the stadium's limits give the starting stake that ShowStake prints, and
// OpenLanes sets the flags that RefreshOdds reads. Awake must have run, as its pointers are used
// unchecked. The stake returns to the minimum each time the page is enabled, and the running total
// is read afresh from the ticket list.
void BettingSubscriber::OnEnable() {
  _currentBettingGold = _iUserBettingDataList->TotalGoldUserBetting();
  _iOddsData->SetObserver(this);
  _iUserBettingDataList->SetObserver(this);
  _stadiumProperty = TableManager::Instance()->GetStadiumData(_stadiumData->StadiumIndex());
  // Without limits the stake is 0; OnPlus and OnMinus then do nothing and AddTicket refuses.
  _bettingGold = _stadiumProperty != nullptr ? _stadiumProperty->MinBetCoin() : 0;
  ShowStake();
  OpenLanes();
  RefreshOdds();
  RefreshList();
}

// Undoes the two registrations of OnEnable, so that a disabled page is no longer registered for
// changes.
void BettingSubscriber::OnDisable() {
  _iOddsData->ClearObserver();
  _iUserBettingDataList->ClearObserver();
}

// Works in two passes: the first marks the lanes that have an entrant and fills their name and
// chip, the second applies the open or closed state to all twelve lanes, including those no
// entrant touched.
void BettingSubscriber::OpenLanes() {
  _laneOpen.fill(false);
  const int32_t count = _stadiumData->EntrantListCount();
  for (int32_t order = 0; order < count; ++order) {
    const auto entrant = _stadiumData->GetEntrantData(order);
    const int32_t lane = entrant != nullptr ? entrant->LaneNumber() : 0;
    // A null entrant arrives here as lane 0 and is dropped along with lanes above 12.
    if (lane < 1 || lane > kLanes) continue;
    const auto at = static_cast<size_t>(lane - 1);
    _laneOpen[at] = true;
    if (const auto horse = TableManager::Instance()->GetHorseData(entrant->HorseNumber());
        horse != nullptr && at < _runnerNameTexts.size())
      SetText(_runnerNameTexts[at], horse->HorseName());
    const glm::vec4 cloth = entrant->FabricColor();
    // The chip is forced opaque whatever alpha the cloth colour carries.
    if (at < _runnerChipImages.size() && _runnerChipImages[at])
      _runnerChipImages[at]->SetColor({cloth.r, cloth.g, cloth.b, 1.0f});
    if (at < _runnerChipTexts.size() && _runnerChipTexts[at])
      _runnerChipTexts[at]->SetColor(ClothNumberColor(cloth));
  }
  // This has to follow the first pass, because setting the chip text's colour there also
  // overwrites its alpha.
  for (int32_t index = 0; index < kLanes; ++index) {
    const bool open = _laneOpen[static_cast<size_t>(index)];
    const auto at = static_cast<size_t>(index);
    if (platform::ui::Text* chip = at < _runnerChipTexts.size() ? _runnerChipTexts[at].Get() : nullptr)
      SetAlpha(*chip, open);
    if (platform::ui::Text* name = at < _runnerNameTexts.size() ? _runnerNameTexts[at].Get() : nullptr)
      SetAlpha(*name, open);
    if (at < _winButtons.size()) OpenLane(_winButtons[at].Get(), open);
    if (at < _showButtons.size()) OpenLane(_showButtons[at].Get(), open);
    // A quinella pair in progress keeps its other toggles locked.
    if (at < _quinToggles.size() && _quinCount < 2) OpenLane(_quinToggles[at].Get(), open);
    for (const auto* row : {&_exactFirstToggles, &_exactSecondToggles}) {
      if (at >= row->size()) continue;
      OpenLane((*row)[at].Get(), open);
      // OpenLane changes the toggle's present state and look; this passes the lane state to the
      // toggle itself as well.
      if (ExactToggle* exact = (*row)[at].Get()) exact->SetLaneOpen(open);
    }
  }
}

void BettingSubscriber::ShowStake() {
  SetText(_bettingGoldText, std::to_string(_bettingGold));
}

// A closed lane gets the unavailable mark even when the odds table is shorter than its index. An
// open lane beyond the table's end keeps its old text.
void BettingSubscriber::RefreshOdds() {
  const IWinOddsData& win = _iOddsData->IWinOddsData_();
  const IShowOddsData& show = _iOddsData->IShowOddsData_();
  for (int32_t index = 0; index < kLanes; ++index) {
    const auto at = static_cast<size_t>(index);
    const bool open = IsLaneOpen(index + 1);
    if (at < _winOddsTexts.size() && (!open || index < win.OddsCount()))
      SetText(_winOddsTexts[at], open ? OddsText(win.GetOddsIndex(index)) : std::string(kUnavailableOdds));
    if (at < _showOddsTexts.size() && (!open || index < show.OddsCount()))
      SetText(_showOddsTexts[at], open ? OddsText(show.GetOddsIndex(index)) : std::string(kUnavailableOdds));
  }
  // The pair numbers are current just while the button is shown; before the first pick they are 0
  // and 0, which is no pair to look up.
  if (IsShown(_quinButton))
    SetText(_quinOddsText,
            OddsText(_iOddsData->IQuinellaOddsData_().GetOdds(_quinNumbers[0], _quinNumbers[1])));
  if (IsShown(_exactButton))
    SetText(_exactOddsText,
            OddsText(_iOddsData->IExactaOddsData_().GetOdds(_exactFirstNumber, _exactSecondNumber)));
}

void BettingSubscriber::RefreshList() {
  const int32_t count = GameDataManager::Instance()->UserBettingDataCount();
  AScrollController* scroll = _scrollCtrl.Get();
  if (scroll == nullptr) return;
  scroll->RefreshScroll(count);
  for (int32_t index = 0; index < count && static_cast<size_t>(index) < _bettingBoxSubs.size(); ++index) {
    if (BettingBoxSubscriber* line = _bettingBoxSubs[static_cast<size_t>(index)].Get())
      line->RefreshScroll(index);
  }
}

void BettingSubscriber::RefreshAddScrollItem(int32_t count) {
  if (AScrollController* scroll = _scrollCtrl.Get()) scroll->AddScrollItem(count);
}

void BettingSubscriber::RefreshRemoveScrollItem(int32_t count) {
  if (AScrollController* scroll = _scrollCtrl.Get()) scroll->RemoveScrollItem(count);
}

void BettingSubscriber::OnPlus() {
  PlayReadyEffect(EffectEnum::Click);
  if (_stadiumProperty == nullptr) return;
  // The limit itself is allowed. With a unit of 100 and a maximum of 1000, a stake of 900 goes to
  // 1000, while 950 stays at 950 and is not rounded up to the limit.
  if (_bettingGold + _stadiumProperty->Unit() > _stadiumProperty->MaxBetCoinAccount()) return;
  _bettingGold += _stadiumProperty->Unit();
  ShowStake();
}

void BettingSubscriber::OnMinus() {
  PlayReadyEffect(EffectEnum::Click);
  if (_stadiumProperty == nullptr) return;
  // The minimum can be reached but not passed, so a step that would land below it leaves the stake
  // unchanged.
  if (_bettingGold - _stadiumProperty->Unit() < _stadiumProperty->MinBetCoin()) return;
  _bettingGold -= _stadiumProperty->Unit();
  ShowStake();
}

// The checks run in a fixed order and the first failure sets the error message. Nothing is changed
// until all have passed, so a refused ticket leaves the total and the list as they were. The sound
// plays in either case.
bool BettingSubscriber::AddTicket(BettingTypeEnum type, int16_t first, int16_t second) {
  PlayReadyEffect(EffectEnum::Betting);
  // Placed stakes have already left the gold, so only the unplaced ones still need covering.
  if (_userData->Gold() < _iUserBettingDataList->TotalGoldUnplacedUserBetting() + _bettingGold) {
    if (_readyManager != nullptr) _readyManager->SetErrorMessage(ErrorCode::NOT_ENOUGH_GOLD);
    return false;
  }
  if (_stadiumProperty == nullptr) {
    if (_readyManager != nullptr) _readyManager->SetErrorMessage(ErrorCode::BET_LIMITS_MISSING);
    return false;
  }
  // The race's maximum counts every ticket, placed or not.
  if (_currentBettingGold + _bettingGold > _stadiumProperty->MaxBetCoinTotal()) {
    if (_readyManager != nullptr) _readyManager->SetErrorMessage(ErrorCode::OVER_MAXBET_COINTOTAL);
    return false;
  }
  // This total is kept by hand: raised here, lowered in CancelBetting and read again from the list
  // in OnEnable and OnReset. A new way of adding or removing tickets has to keep it in step, or
  // the race limit is checked against a wrong sum.
  _currentBettingGold += _bettingGold;
  GameDataManager::Instance()->AddUserBettingData(type, first, second, _bettingGold);
  return true;
}

void BettingSubscriber::OnWinButton(int32_t number) {
  if (!IsLaneOpen(number)) return;
  // A single-lane ticket carries 0 as its second lane.
  AddTicket(BettingTypeEnum::WIN, static_cast<int16_t>(number), 0);
}

void BettingSubscriber::OnShowButton(int32_t number) {
  if (!IsLaneOpen(number)) return;
  AddTicket(BettingTypeEnum::SHOW, static_cast<int16_t>(number), 0);
}

void BettingSubscriber::OnQuinButton() {
  if (_quinCount != 2 || !IsLaneOpen(_quinNumbers[0]) || !IsLaneOpen(_quinNumbers[1])) return;
  // A refused ticket leaves the pick standing, so the player can lower the stake and press again.
  if (!AddTicket(BettingTypeEnum::QUINELLA, static_cast<int16_t>(_quinNumbers[0]),
                 static_cast<int16_t>(_quinNumbers[1])))
    return;
  ClearQuinPicker();
}

void BettingSubscriber::OnExactButton() {
  const int32_t first = _exactFirstNumber;
  const int32_t second = _exactSecondNumber;
  // An unpicked row holds 0, which IsLaneOpen rejects, so an incomplete pick also ends here.
  if (!IsLaneOpen(first) || !IsLaneOpen(second) || first == second) return;
  if (!AddTicket(BettingTypeEnum::EXACTA, static_cast<int16_t>(first), static_cast<int16_t>(second))) return;
  ClearExactPicker();
}

// Nothing here resets _quinCount. It changes in OnQuinToggle alone, so the count falls back to 0
// through that handler being called as each toggle goes off.
void BettingSubscriber::ClearQuinPicker() {
  for (const auto& toggle : _quinToggles) {
    if (platform::ui::Toggle* quin = toggle.Get()) quin->SetIsOn(false);
  }
  // Runs after every toggle is off, so the locks set by ShowQuinPick are lifted for all running
  // lanes at once.
  for (size_t index = 0; index < _quinToggles.size(); ++index) {
    if (platform::ui::Toggle* quin = _quinToggles[index].Get())
      quin->SetInteractable(IsLaneOpen(static_cast<int32_t>(index) + 1));
  }
}

void BettingSubscriber::ClearExactPicker() {
  for (const auto* row : {&_exactFirstToggles, &_exactSecondToggles}) {
    for (const auto& toggle : *row) {
      if (ExactToggle* exact = toggle.Get()) {
        // The picked numbers are not cleared here; the two row handlers do that when called with
        // false. TurnOFFON(false) also lifts the block that a pick in the other row put on the
        // toggle.
        exact->SetIsOn(false);
        exact->TurnOFFON(false);
      }
    }
  }
}

// Keeps count of the toggles that are on. Picking lanes 3 and 7 takes it from 0 to 2 and shows the
// pair; switching 3 off brings it to 1, which unlocks the other running lanes and hides the
// button. Going from 1 to 0 needs no work, as nothing is locked by then.
void BettingSubscriber::OnQuinToggle(bool enable) {
  if (enable) {
    ++_quinCount;
    if (_quinCount == 2) ShowQuinPick();
    return;
  }
  --_quinCount;
  if (_quinCount != 1) return;
  for (size_t index = 0; index < _quinToggles.size(); ++index) {
    platform::ui::Toggle* quin = _quinToggles[index].Get();
    if (quin != nullptr && !quin->IsOn()) quin->SetInteractable(IsLaneOpen(static_cast<int32_t>(index) + 1));
  }
  EnableText(_quinNumbersText, false);
  SetShown(_quinButton, false);
}

// Scans in lane order, so the pair comes out ascending whatever the order of tapping: 7 then 3
// gives 3 and 7, shown as "3,7". The toggles that are off are locked, so a third lane cannot be
// added.
void BettingSubscriber::ShowQuinPick() {
  size_t picked = 0;
  for (size_t index = 0; index < _quinToggles.size(); ++index) {
    platform::ui::Toggle* quin = _quinToggles[index].Get();
    if (quin == nullptr) continue;
    if (quin->IsOn()) {
      if (picked < _quinNumbers.size()) _quinNumbers[picked++] = static_cast<int32_t>(index) + 1;
    } else {
      quin->SetInteractable(false);
    }
  }
  SetText(_quinNumbersText, platform::Format("{0},{1}", _quinNumbers[0], _quinNumbers[1]));
  EnableText(_quinNumbersText, true);
  SetText(_quinOddsText,
          OddsText(_iOddsData->IQuinellaOddsData_().GetOdds(_quinNumbers[0], _quinNumbers[1])));
  SetShown(_quinButton, true);
}

// Gives the lowest lane that is on, or 0 when the row has none, which the exacta methods take as
// not picked.
int32_t BettingSubscriber::OnLane(const std::vector<platform::Weak<ExactToggle>>& row) {
  for (size_t index = 0; index < row.size(); ++index) {
    if (const ExactToggle* toggle = row[index].Get(); toggle != nullptr && toggle->IsOn())
      return static_cast<int32_t>(index) + 1;
  }
  return 0;
}

void BettingSubscriber::OnExactFirstToogle(bool enable) {
  if (!enable) {
    _exactFirstNumber = 0;
    EnableText(_exactNumberText, false);
    SetShown(_exactButton, false);
    return;
  }
  // The event says on or off but not which toggle changed, so the row is searched for it.
  _exactFirstNumber = OnLane(_exactFirstToggles);
  ShowExactPick();
}

void BettingSubscriber::OnExactSecondToogle(bool enable) {
  if (!enable) {
    _exactSecondNumber = 0;
    EnableText(_exactNumberText, false);
    SetShown(_exactButton, false);
    return;
  }
  _exactSecondNumber = OnLane(_exactSecondToggles);
  ShowExactPick();
}

// Called after a pick in either row, and does nothing until both have a lane. Unlike the quinella
// pair, the order of finish is kept: 7 first and 3 second is shown as "7-3".
void BettingSubscriber::ShowExactPick() {
  if (_exactFirstNumber == 0 || _exactSecondNumber == 0) return;
  // One lane cannot come both first and second; the server would refuse the ticket.
  if (_exactFirstNumber == _exactSecondNumber) {
    EnableText(_exactNumberText, false);
    SetShown(_exactButton, false);
    return;
  }
  SetText(_exactNumberText, platform::Format("{0}-{1}", _exactFirstNumber, _exactSecondNumber));
  EnableText(_exactNumberText, true);
  SetText(_exactOddsText,
          OddsText(_iOddsData->IExactaOddsData_().GetOdds(_exactFirstNumber, _exactSecondNumber)));
  SetShown(_exactButton, true);
}

void BettingSubscriber::CancelBetting(int64_t gold, uint64_t bettingID) {
  // Gives the cancelled stake back to the race limit, so the same amount can be bet again.
  _currentBettingGold -= gold;
  GameDataManager::Instance()->RemoveUserBetting(bettingID);
}

void BettingSubscriber::OnReset() {
  PlayReadyEffect(EffectEnum::Click);
  GameDataManager::Instance()->ResetUserBettingData();
  // Read after the reset, so any ticket the list still holds goes on counting towards the race
  // limit.
  _currentBettingGold = _iUserBettingDataList->TotalGoldUserBetting();
}

void BettingSubscriber::OnBet() {
  PlayReadyEffect(EffectEnum::Betting);
  // Passes just the stadium index; the stakes and lanes are not handed over here.
  if (_readyNetworkManager != nullptr) _readyNetworkManager->OnReadyRequestBet(_stadiumData->StadiumIndex());
}
