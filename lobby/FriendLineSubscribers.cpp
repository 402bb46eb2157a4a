/*
 * Draws one friend or one received request on a pooled list line and asks for that player's
 * detail. RefreshScroll fetches the entry for an index, registers the line as its observer and
 * hands it to Bind, which keeps and draws it; later online changes redraw only the marks.
 */
#include "lobby/FriendLineSubscribers.h"

#include "core/data/GameDataManager.h"
#include "lobby/FriendAddSubscriber.h"
#include "lobby/FriendListSubscriber.h"
#include "lobby/FriendViews.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"

void AFriendLine::OnFriendDetail() {
  friend_views::PlayEffect(EffectEnum::Click);
  if (!_friendData || _lobbyNetworkManager == nullptr) return;
  // Noted before the request is sent, so the panel already expects this player when the answer
  // arrives.
  NoteAskedDetail(_friendData->UserNo());
  _lobbyNetworkManager->OnLobbyRequestFriendDetail(_friendData->UserNo());
}

void AFriendLine::Bind(std::shared_ptr<IFriendData> friendData) {
  _friendData = std::move(friendData);
  // A null entry leaves the old texts in place, but the detail button and the online redraw then
  // do nothing.
  if (!_friendData) return;
  friend_views::SetText(_nickNameText, _friendData->NickName());
  friend_views::ShowRank(_rankText, _unkownObject, _friendData->ZortaRank());
  DrawOnline();
}

void AFriendLine::DrawOnline() {
  if (_friendData) friend_views::ShowOnline(_onlineObject, _offlineObject, _friendData->OnLine());
}

void FriendLineSubscriber::RefreshScroll(int32_t index) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  std::shared_ptr<IFriendData> entry = data->GetFriendDataIndex(index);
  // Registered before Bind, because the move below leaves this pointer empty.
  if (entry) entry->SetFriendLineObserver(this);
  Bind(std::move(entry));
}

void FriendLineSubscriber::NoteAskedDetail(int64_t userNo) {
  if (auto* panel = GetGameObject().GetComponentInParent<FriendListSubscriber>()) panel->ExpectDetail(userNo);
}

void FriendRequestLineSubscriber::RefreshScroll(int32_t index) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  std::shared_ptr<IFriendData> entry = data->GetFriendRequestDataIndex(index);
  if (entry) entry->SetRequestFriendLineObserver(this);
  Bind(std::move(entry));
}

void FriendRequestLineSubscriber::NoteAskedDetail(int64_t userNo) {
  // The panel is found through the line's parents; without one the ask is not noted, and the add
  // panel ignores the answer.
  if (auto* panel = GetGameObject().GetComponentInParent<FriendAddSubscriber>()) panel->ExpectDetail(userNo);
}
