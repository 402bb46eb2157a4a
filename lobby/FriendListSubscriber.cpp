/*
 * Runs the friend-list panel: a count, a recycling list of friends and the detail of one of them.
 * Initialize builds the line pool and draws it, while OnEnable and OnDisable register and clear
 * the panel as observer of the friend list and the detail data. After that, added and deleted
 * friends adjust the list, and a detail is drawn only if a line of this panel asked for it.
 */
#include "lobby/FriendListSubscriber.h"

#include <string>

#include "core/data/GameDataManager.h"
#include "core/ui/AScrollController.h"
#include "lobby/FriendDetailSubscribers.h"
#include "lobby/FriendLineSubscribers.h"
#include "lobby/FriendPools.h"
#include "lobby/FriendViews.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

void FriendListSubscriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) {
    _friendDetailData = &data->IFriendDetailData();
    _friendList = &data->IFriendDataList_();
  }
}

void FriendListSubscriber::Initialize(ILobbyManager* lobbyManager,
                                      ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
  GameDataManager* data = GameDataManager::Instance();
  // Each pooled line also receives the network manager here, which it needs to ask for a detail.
  _friendLineSubs = SetUpLinePool<FriendLineSubscriber>(
      _scrollCtrl.Get(), data != nullptr ? data->FriendCount() : 0, lobbyNetworkManager);
  if (FriendListDetailSubscriber* detail = _friendDetailSub.Get())
    detail->Initialize(lobbyManager, lobbyNetworkManager);
  RefreshList();
  // Set after the pool exists and has been drawn; from now on OnEnable may redraw.
  _init = true;
}

void FriendListSubscriber::RefreshList() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  const int32_t count = data->FriendCount();
  ShowCount();
  // The pool is redrawn from index 0, with no more lines than LinesInUse allows for this count.
  RefreshLinePool(_scrollCtrl.Get(), _friendLineSubs, count);
}

void FriendListSubscriber::OnEnable() {
  if (_friendDetailData != nullptr) _friendDetailData->SetFriendListDetailObserver(this);
  HideDetail();
  if (_friendList != nullptr) _friendList->SetFriendListObserver(this);
  // The panel can be enabled before Initialize has built the pool, so that first time draws
  // nothing. Later openings redraw, since friends may have changed while the panel was not
  // observing.
  if (_init) RefreshList();
}

void FriendListSubscriber::OnDisable() {
  if (_friendDetailData != nullptr) _friendDetailData->ClearFriendListDetailObserver();
  if (_friendList != nullptr) _friendList->ClearFriendListObserver();
  // Drops a pending ask, so a late answer does not open the detail the next time the panel is
  // shown.
  _askedUserNo = 0;
}

void FriendListSubscriber::RefreshDetail() {
  // The add panel's details never reach this panel.
  if (!friend_views::TakeAskedDetail(_friendDetailData, _askedUserNo)) return;
  if (FriendListDetailSubscriber* detail = _friendDetailSub.Get())
    detail->RefreshFriendDetail(*_friendDetailData);
}

void FriendListSubscriber::RefreshAddFriend() {
  ShowCount();
  if (AScrollController* list = _scrollCtrl.Get()) {
    if (GameDataManager* data = GameDataManager::Instance()) list->AddScrollItem(data->FriendCount());
  }
}

void FriendListSubscriber::RefreshDeleteFriend() {
  ShowCount();
  if (AScrollController* list = _scrollCtrl.Get()) {
    if (GameDataManager* data = GameDataManager::Instance()) list->RemoveScrollItem(data->FriendCount());
  }
  // The friend shown in the detail may be the one removed, so the panel is closed after each
  // deletion.
  HideDetail();
}

void FriendListSubscriber::ShowCount() {
  GameDataManager* data = GameDataManager::Instance();
  if (platform::ui::Text* text = _friendNumberText.Get(); text != nullptr && data != nullptr)
    text->SetText(std::to_string(data->FriendCount()));
}

void FriendListSubscriber::HideDetail() {
  if (FriendListDetailSubscriber* detail = _friendDetailSub.Get()) detail->SetActive(false);
}
