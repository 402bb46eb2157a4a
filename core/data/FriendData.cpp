/*
 * Implements copying, list handling and refresh order for the friend topics. Received records
 * arrive as FriendInfomation or FriendDetail, and the CopyFrom methods write them into existing
 * objects, so observers registered on those objects stay registered. Rebuild works the other way
 * and makes new objects. The methods that change data send no refresh themselves: the caller
 * changes the data first, then calls the matching Refresh method, so that observers read the new
 * values.
 */
#include "core/data/FriendData.h"

#include <algorithm>
#include <utility>

#include "core/data/OADate.h"

FriendData::FriendData(int64_t userNo, std::string nickName, int16_t zortaRank, bool online)
    : userNo_(userNo), nickName_(std::move(nickName)), zortaRank_(zortaRank), online_(online) {}

FriendData::FriendData(const FriendInfomation& info)
    : FriendData(info.userNo_, info.nickName_, info.zortaRank_, info.online_) {}

// Going through the value constructor leaves the three observer references of the copy
// default-constructed.
FriendData::FriendData(const FriendData& other)
    : FriendData(other.userNo_, other.nickName_, other.zortaRank_, other.online_) {}

void FriendData::CopyFrom(const FriendInfomation& info) {
  userNo_ = info.userNo_;
  nickName_ = info.nickName_;
  zortaRank_ = info.zortaRank_;
  online_ = info.online_;
}

std::shared_ptr<FriendData> FriendEntries::At(int32_t index) const {
  // Tested while still signed, because -1 cast to size_t would become a huge index. With 3
  // entries, 0 to 2 pass and 3 gives null.
  if (index < 0 || index >= Count()) return nullptr;
  return entries_[static_cast<size_t>(index)];
}

std::shared_ptr<FriendData> FriendEntries::Find(int64_t userNo) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [userNo](const auto& entry) { return entry->userNo_ == userNo; });
  return found == entries_.end() ? nullptr : *found;
}

std::vector<std::shared_ptr<IFriendData>> FriendEntries::Snapshot() const {
  // The vector is new but the entries are shared: later field changes show in a snapshot, later
  // additions and removals do not.
  return {entries_.begin(), entries_.end()};
}

void FriendEntries::Rebuild(const std::vector<FriendInfomation>& infos) {
  // Entries are replaced even for a user number that was already listed, so observers registered
  // on the old objects are not carried over to the new ones.
  entries_.clear();
  entries_.reserve(infos.size());
  for (const FriendInfomation& info : infos) entries_.push_back(std::make_shared<FriendData>(info));
}

bool FriendEntries::Remove(int64_t userNo) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [userNo](const auto& entry) { return entry->userNo_ == userNo; });
  if (found == entries_.end()) return false;
  // Later entries move down one index, and a second entry with the same number would stay.
  entries_.erase(found);
  return true;
}

void FriendDataRequestList::RefreshRequestAddFriend() const {
  _friendAddSub.Call(&IFriendAddSubscriber::RefreshRequestAddFriend);
  _topbarSub.Call(&ITopbarSubscriber::RefreshFriendNotice);
}

void FriendDataRequestList::RefreshRequestDeleteFriend() const {
  _friendAddSub.Call(&IFriendAddSubscriber::RefreshRequestDeleteFriend);
  _topbarSub.Call(&ITopbarSubscriber::RefreshFriendNotice);
}

FriendDetailData::FriendDetailData() : logoutTime_(platform::DateTime::Now()) {}

FriendDetailData::FriendDetailData(int64_t userNo, std::string nickName, int16_t zortaRank, int64_t zortaCoin,
                                   float eariningRate, int64_t accruedPrize, float win, float show,
                                   float quinella, float exacta, platform::DateTime logoutTime,
                                   int8_t faceIndex)
    : userNo_(userNo),
      nickname_(std::move(nickName)),
      zortaRank_(zortaRank),
      zortaCoin_(zortaCoin),
      eariningRate_(eariningRate),
      accruedPrize_(accruedPrize),
      win_(win),
      show_(show),
      quinella_(quinella),
      exacta_(exacta),
      logoutTime_(logoutTime),
      faceIndex_(faceIndex) {}

void FriendDetailData::CopyFrom(const FriendDetail& detail) {
  userNo_ = detail.userNo;
  nickname_ = detail.nickname;
  zortaRank_ = detail.zortaRank;
  zortaCoin_ = detail.zortaCoin;
  eariningRate_ = detail.eariningRate;
  accruedPrize_ = detail.accruedPrize;
  win_ = detail.win;
  show_ = detail.show;
  quinella_ = detail.quinella;
  exacta_ = detail.exacta;
  AssignOADate(logoutTime_, detail.lastLogout);
  // 0 becomes 1, while 5 stays 5. The value constructor stores its argument unchanged.
  faceIndex_ = detail.faceIndex == 0 ? int8_t{1} : detail.faceIndex;
}

void FriendDetailData::RefreshFriendDetail() const {
  _friendListSub.Call(&IFriendListSubscriber::RefreshDetail);
  _friendAddSub.Call(&IFriendAddSubscriber::RefreshDetail);
}
