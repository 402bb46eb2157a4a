/*
 * Runs the payout page between the payout list, the pooled lines and the lobby requests. Unlike
 * the mail page it asks for nothing when shown: Initialize and later showings redraw straight from
 * GameDataManager. Lines report the selected payout and the ticked numbers, and the buttons send
 * them on. Awake must come first, because OnEnable uses the list pointer without a check.
 */
#include "lobby/PayoutPageSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/tables/LocalizationManager.h"
#include "core/ui/AScrollController.h"
#include "lobby/LobbyLists.h"
#include "lobby/PayoutLineSubscriber.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/ui/Toggle.h"

void PayoutPageSubscriber::Awake() {
  _iPayoutDataList = &GameDataManager::Instance()->IPayoutDataList_();
}

void PayoutPageSubscriber::SetUpList() {
  // Initialize calls this directly and again through RefreshList, so the second call has to end
  // here.
  if (_listSetUp) return;
  _listSetUp = true;
  _payLineSubs = PoolLines<PayoutLineSubscriber>(_scrollCtrl.Get());
  SetUpScroll(_scrollCtrl.Get(), _payLineSubs, GameDataManager::Instance()->PayoutListCount());
}

void PayoutPageSubscriber::Initialize(ILobbyManager* iLobbyManager,
                                      ILobbyNetworkManager* iLobbyNetworkManager) {
  SetUpList();
  _iLobbyManager = iLobbyManager;
  _iLobbyNetworkManager = iLobbyNetworkManager;
  RefreshPayoutPage();
  RefreshList();
  _isInit = true;
}

void PayoutPageSubscriber::OnEnable() {
  // Registered on every showing, even before Initialize, because OnDisable takes the observer away
  // each time.
  _iPayoutDataList->SetPayoutPageObserver(this);
  // The first drawing is left to Initialize, which sets the managers; later showings redraw here.
  if (_isInit) {
    RefreshPayoutPage();
    RefreshList();
  }
  if (platform::ui::Toggle* all = _allToggle.Get()) all->SetIsOn(false);
}

void PayoutPageSubscriber::OnDisable() {
  // The list pointer leads into the game data, so it is used only if that instance still exists.
  if (GameDataManager::Existing() != nullptr) _iPayoutDataList->ClearPayoutObserver();
  // Ticks last for one showing only, which is why the select-all toggle is also put back to off in
  // OnEnable.
  _payoutNumberList.clear();
}

void PayoutPageSubscriber::SetContents(int64_t payoutNumber, bool isReceive, const std::string& text,
                                       int64_t gold) {
  // Remembered for OnReceivePayout; until a line is selected it keeps its earlier value, and the
  // receive button is off after a refresh.
  _payoutNumber = payoutNumber;
  if (platform::ui::Text* contents = _contentsText.Get()) {
    LocalizationManager::Instance()->ChangeFont(*contents);
    contents->SetText(text);
  }
  ShowAmount(_goldImage, _goldText, &gold);
  SetUsable(_receiveButton, !isReceive);
}

void PayoutPageSubscriber::RefreshPayoutPage() {
  if (platform::ui::Text* contents = _contentsText.Get()) contents->SetText({});
  ShowAmount(_goldImage, _goldText, nullptr);
  SetUsable(_receiveButton, false);
  const GameDataManager& data = *GameDataManager::Instance();
  // Receive-all looks through the whole payout list and not just the pooled lines, so a waiting
  // payout that is scrolled out of view still counts.
  SetUsable(_receiveAllButton,
            AnyUnreceived(data.PayoutListCount(), [&data](int32_t i) { return data.GetPayoutData(i); }));
  // Ticks survive a refresh during the same showing, so the button follows the number list and is
  // not simply turned off.
  SetUsable(_deleteButton, !_payoutNumberList.empty());
}

void PayoutPageSubscriber::RefreshList() {
  SetUpList();
  const int32_t count = GameDataManager::Instance()->PayoutListCount();
  if (AScrollController* scroll = _scrollCtrl.Get()) scroll->RefreshScroll(count);
  const std::size_t shown = LinesInUse(_payLineSubs.size(), count);
  for (std::size_t i = 0; i < shown; ++i) _payLineSubs[i]->Initialize(static_cast<int32_t>(i), this);
}

void PayoutPageSubscriber::AddRemovePayoutNumber(int64_t payoutNumber) {
  // A false result means the list was not changed by this tick, so neither the sound nor the
  // button follows.
  if (!TickNumber(_payoutNumberList, payoutNumber)) return;
  PlayLobbyEffect(EffectEnum::Click);
  SetUsable(_deleteButton, true);
}

void PayoutPageSubscriber::RemoveRemovePayoutNumber(int64_t payoutNumber) {
  if (!UntickNumber(_payoutNumberList, payoutNumber)) return;
  PlayLobbyEffect(EffectEnum::Click);
  // With three payouts ticked, the button goes off only at the third untick, when the list is
  // empty.
  if (_payoutNumberList.empty()) SetUsable(_deleteButton, false);
}

void PayoutPageSubscriber::OnReceivePayout() {
  PlayLobbyEffect(EffectEnum::Reward);
  if (_iLobbyNetworkManager != nullptr) _iLobbyNetworkManager->OnLobbyRequestReceivePayout(_payoutNumber);
}

void PayoutPageSubscriber::OnReceiveAllPayout() {
  PlayLobbyEffect(EffectEnum::Reward);
  if (_iLobbyNetworkManager != nullptr) _iLobbyNetworkManager->OnLobbyRequestReceiveAllPayout();
}

void PayoutPageSubscriber::OnRemovePayout() {
  PlayLobbyEffect(EffectEnum::Click);
  if (_iLobbyNetworkManager != nullptr) _iLobbyNetworkManager->OnLobbyRequestRemovePayout(_payoutNumberList);
  // Cleared only after the request was given the numbers. The ticks are dropped at once, without
  // waiting for an answer.
  _payoutNumberList.clear();
  SetUsable(_deleteButton, false);
}

void PayoutPageSubscriber::OnAllSelect(bool isCheck) {
  PlayLobbyEffect(EffectEnum::Click);
  GameDataManager& data = *GameDataManager::Instance();
  data.AllCheckPayout(isCheck);
  // Starting from an empty list keeps numbers ticked earlier from being added twice: with 1 of 4
  // payouts ticked, selecting all gives 4 numbers and not 5.
  _payoutNumberList.clear();
  if (isCheck) {
    for (int32_t i = 0; i < data.PayoutListCount(); ++i) {
      if (const std::shared_ptr<IPayoutData> payout = data.GetPayoutData(i))
        _payoutNumberList.push_back(payout->PayoutNumber());
    }
  }
  SetUsable(_deleteButton, isCheck);
  const std::size_t shown = LinesInUse(_payLineSubs.size(), data.PayoutListCount());
  // Repaints the pooled lines in use; other payouts take their tick from IsSelect when a line is
  // bound to them.
  for (std::size_t i = 0; i < shown; ++i) _payLineSubs[i]->OnCheckRefresh(isCheck);
}
