// The hub's operations on the friend list, the received requests, the search result and the detail.
// Every find is by user number and takes the first match; a number that is not there changes nothing.
#include "core/data/FriendData.h"
#include "core/data/GameDataManager.h"

int32_t GameDataManager::FriendCount() const {
  return _friendDataList->friendDataList_.Count();
}

int32_t GameDataManager::FriendRequestCount() const {
  return _friendDataRequestList->friendDataList_.Count();
}

std::shared_ptr<IFriendData> GameDataManager::GetFriendDataIndex(int32_t index) const {
  return _friendDataList->friendDataList_.At(index);
}

std::shared_ptr<IFriendData> GameDataManager::GetFriendRequestDataIndex(int32_t index) const {
  return _friendDataRequestList->friendDataList_.At(index);
}

// Replaces the list without notifying a view from here; the same goes for SetFriendRequestList.
void GameDataManager::SetFriendList(const std::vector<FriendInfomation>& friends) {
  _friendDataList->friendDataList_.Rebuild(friends);
}

void GameDataManager::SetFriendRequestList(const std::vector<FriendInfomation>& friends) {
  _friendDataRequestList->friendDataList_.Rebuild(friends);
}

// There is one search result object, and each search overwrites it before its view is told.
void GameDataManager::SetFriendSearch(const FriendInfomation& friendInfo) {
  _friendSearchData->CopyFrom(friendInfo);
  _friendSearchData->RefreshSearchFriend();
}

// Changes no data. It only announces the received requests, so SetFriendRequestList has to run
// before it for the view to find the new list.
void GameDataManager::SetFriendRequest() {
  _friendDataRequestList->RefreshRequestFriend();
}

// The entry is appended before the refresh, so a view counting the requests in response already
// includes it.
void GameDataManager::AddFriendRequestList(const FriendInfomation& friendInfo) {
  _friendDataRequestList->friendDataList_.Append(std::make_shared<FriendData>(friendInfo));
  _friendDataRequestList->RefreshRequestAddFriend();
}

void GameDataManager::SetFriendRequestDelete(int64_t userNo) {
  // Remove tells whether an entry was taken out, and the refresh depends on it: an unknown number
  // causes no redraw.
  if (_friendDataRequestList->friendDataList_.Remove(userNo))
    _friendDataRequestList->RefreshRequestDeleteFriend();
}

void GameDataManager::AddFriendList(bool friendOnline) {
  // The player accepted the requester whose detail is on show.
  const FriendDetailData& viewed = *_friendDetailData;
  // Number, nickname and rank come from the detail object, so SetFriendDetail must have stored
  // this requester before the call. Only the online state is passed in.
  _friendDataList->friendDataList_.Append(
      std::make_shared<FriendData>(viewed.userNo_, viewed.nickname_, viewed.zortaRank_, friendOnline));
  _friendDataRequestList->friendDataList_.Remove(viewed.userNo_);
  // Sent whether or not Remove found a request, unlike in SetFriendRequestDelete.
  _friendDataRequestList->RefreshRequestDeleteFriend();
}

// This overload takes the new friend from the argument and does not depend on the detail on show.
// The friend list is updated and announced before the request list is looked at.
void GameDataManager::AddFriendList(const FriendInfomation& friendInfo) {
  _friendDataList->friendDataList_.Append(std::make_shared<FriendData>(friendInfo));
  _friendDataList->RefreshAddFriend();
  // The two players had sent each other requests: the one received is settled too.
  if (_friendDataRequestList->friendDataList_.Remove(friendInfo.userNo_)) {
    _friendDataRequestList->RefreshRequestDeleteFriend();
  }
}

// Does the same as DeleteFriendList: the view is refreshed only if a friend was really removed.
void GameDataManager::SetFriendDelete(int64_t userNo) {
  if (_friendDataList->friendDataList_.Remove(userNo)) _friendDataList->RefreshDeleteFriend();
}

void GameDataManager::DeleteFriendList(int64_t userNo) {
  if (_friendDataList->friendDataList_.Remove(userNo)) _friendDataList->RefreshDeleteFriend();
}

// Besides feeding the detail view, the stored copy is the source from which AddFriendList(bool)
// builds its new friend.
void GameDataManager::SetFriendDetail(const FriendDetail& friendDetail) {
  _friendDetailData->CopyFrom(friendDetail);
  _friendDetailData->RefreshFriendDetail();
}

void GameDataManager::SetFriendOnLine(int64_t userNo, bool online) {
  // The refresh goes to the entry itself rather than to the list, so a change of online state
  // concerns just that one line.
  if (const auto entry = _friendDataList->friendDataList_.Find(userNo)) {
    entry->online_ = online;
    entry->RefreshFriendOnLine();
  }
}

// Covers the received requests only. Somebody present in both lists needs SetFriendOnLine as well.
void GameDataManager::SetFriendRequestOnLine(int64_t userNo, bool online) {
  if (const auto entry = _friendDataRequestList->friendDataList_.Find(userNo)) {
    entry->online_ = online;
    entry->RefreshFriendRequestOnLine();
  }
}
