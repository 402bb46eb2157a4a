/*
 * Runs the add panel: it looks a player up by nickname, sends a friend request after local checks,
 * and lists the requests received. Awake caches the data objects, Initialize builds the line pool,
 * and OnEnable registers the panel as their observer until OnDisable clears it. The buttons only
 * send requests or show a message; the Refresh overrides draw what the data objects hold at that
 * point.
 */
#include "lobby/FriendAddSubscriber.h"

#include <string>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/ui/AScrollController.h"
#include "lobby/FriendDetailSubscribers.h"
#include "lobby/FriendLimits.h"
#include "lobby/FriendLineSubscribers.h"
#include "lobby/FriendPools.h"
#include "lobby/FriendViews.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

using namespace friend_views;

// Without a GameDataManager these pointers stay null, which is why the other methods test them
// before use.
void FriendAddSubscriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) {
    _userData = &data->IUserData_();
    _searchData = &data->FriendSearchData();
    _friendList = &data->IFriendDataList_();
    _friendRequestList = &data->IFriendDataRequestList_();
    _friendDetailData = &data->IFriendDetailData();
  }
}

void FriendAddSubscriber::Initialize(ILobbyManager* lobbyManager, ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyManager = lobbyManager;
  _lobbyNetworkManager = lobbyNetworkManager;
  GameDataManager* data = GameDataManager::Instance();
  // The pool takes in only lines that are switched on at this moment, so this has to run before
  // anything hides them. A missing manager just gives a list of 0 entries.
  _friendRequestLineSubs = SetUpLinePool<FriendRequestLineSubscriber>(
      _scrollCtrl.Get(), data != nullptr ? data->FriendRequestCount() : 0, lobbyNetworkManager);
  if (FriendAddDetailSubscriber* detail = _friendAddDetailSub.Get())
    detail->Initialize(lobbyManager, lobbyNetworkManager);
}

void FriendAddSubscriber::OnEnable() {
  if (_searchData != nullptr) _searchData->SetSearchFriendObserver(this);
  SetShown(_searchObject, false);
  ClearSearchField();
  if (_friendRequestList != nullptr) _friendRequestList->SetAddFriendObserver(this);
  if (_friendDetailData != nullptr) _friendDetailData->SetAddFriendDetailObserver(this);
  HideDetail();
  // Requests may have come or gone while the panel was not observing, so the list is redrawn in
  // full instead of trusting earlier add and delete calls.
  RefreshList();
}

void FriendAddSubscriber::OnDisable() {
  if (_searchData != nullptr) _searchData->ClearSearchFriendObserver();
  if (_friendRequestList != nullptr) _friendRequestList->ClearAddFriendObserver();
  if (_friendDetailData != nullptr) _friendDetailData->ClearAddFriendDetailObserver();
  // With 0 no detail is awaited, so an answer that arrives after the panel was closed does not
  // open the detail panel.
  _askedUserNo = 0;
}

void FriendAddSubscriber::RefreshList() {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  const int32_t count = data->FriendRequestCount();
  ShowCount();
  RefreshLinePool(_scrollCtrl.Get(), _friendRequestLineSubs, count);
}

void FriendAddSubscriber::OnSearch() {
  PlayEffect(EffectEnum::Click);
  platform::ui::InputField* field = _searchField.Get();
  if (field == nullptr || field->GetText().empty()) return;
  const std::string nickname = field->GetText();
  // The player's own nickname is answered with a message and never sent to the server.
  if (_userData != nullptr && nickname == _userData->NickName()) {
    if (_lobbyManager != nullptr) _lobbyManager->SetOKMessage(kOwnNicknameRow);
  } else if (_lobbyNetworkManager != nullptr) {
    _lobbyNetworkManager->OnLobbyRequestSearchFriend(nickname);
  }
  // Reached on each path past the empty check, so the field is emptied even when nothing could be
  // sent.
  ClearSearchField();
}

void FriendAddSubscriber::RefreshSearchFriend() {
  if (_searchData == nullptr) return;
  SetText(_searchNickNameText, _searchData->NickName());
  ShowRank(_searchRankText, _unknownObject, _searchData->ZortaRank());
  ShowOnline(_onlineObject, _offlineObject, _searchData->OnLine());
  // Shown last, once nickname, rank and online mark belong to the new result.
  SetShown(_searchObject, true);
}

// Hides the result, then tests from the general to the particular, and only the first match
// answers. With 50 friends the full-list message wins even if the player is already a friend; with
// 49 the two list checks follow, and the request goes out when neither list holds the player.
void FriendAddSubscriber::OnRequest() {
  PlayEffect(EffectEnum::Click);
  SetShown(_searchObject, false);
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr || _searchData == nullptr || _lobbyManager == nullptr) return;
  const int64_t userNo = _searchData->UserNo();
  if (data->FriendCount() >= kMaxFriends) {
    _lobbyManager->SetOKMessage(kRequestWithFullListRow);
  } else if (_friendList != nullptr && HoldsUser(*_friendList, userNo)) {
    _lobbyManager->SetErrorMessage(ErrorCode::FRIEND_ALREADY_FRIEND);
  } else if (_friendRequestList != nullptr && HoldsUser(*_friendRequestList, userNo)) {
    _lobbyManager->SetOKMessage(kAlreadyRequestedRow);
  } else if (_lobbyNetworkManager != nullptr) {
    _lobbyNetworkManager->OnLobbyRequestRequestFriend(userNo);
  }
}

void FriendAddSubscriber::RefreshRequestFriend() {
  if (_lobbyManager != nullptr) _lobbyManager->SetOKMessage(kRequestSentRow);
}

void FriendAddSubscriber::RefreshRequestAddFriend() {
  ShowCount();
  if (AScrollController* list = _scrollCtrl.Get()) {
    // The list is given the current total, not the position of the new entry.
    if (GameDataManager* data = GameDataManager::Instance()) list->AddScrollItem(data->FriendRequestCount());
  }
}

void FriendAddSubscriber::RefreshRequestDeleteFriend() {
  ShowCount();
  if (AScrollController* list = _scrollCtrl.Get()) {
    if (GameDataManager* data = GameDataManager::Instance())
      list->RemoveScrollItem(data->FriendRequestCount());
  }
  // The open detail may belong to the request just removed, so it is closed whichever one went.
  HideDetail();
}

// A true result from TakeAskedDetail also means the detail pointer is not null, so it can be
// dereferenced below. The ask is used up by then: a second notification for the same player does
// nothing until a line asks again.
void FriendAddSubscriber::RefreshDetail() {
  // Only the requester a line of this panel asked for: a friend's detail never reaches the accept button.
  if (!TakeAskedDetail(_friendDetailData, _askedUserNo)) return;
  if (FriendAddDetailSubscriber* detail = _friendAddDetailSub.Get())
    detail->RefreshFriendDetail(*_friendDetailData);
}

void FriendAddSubscriber::ShowCount() {
  GameDataManager* data = GameDataManager::Instance();
  if (platform::ui::Text* text = _friendNumberText.Get(); text != nullptr && data != nullptr)
    text->SetText(std::to_string(data->FriendRequestCount()));
}

void FriendAddSubscriber::HideDetail() {
  if (FriendAddDetailSubscriber* detail = _friendAddDetailSub.Get()) detail->SetActive(false);
}

void FriendAddSubscriber::ClearSearchField() {
  if (platform::ui::InputField* field = _searchField.Get()) field->SetTextWithoutNotify("");
}
