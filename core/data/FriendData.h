/*
 * Declares the stored side of the friend page: single players, the two lists built from them, and
 * one player's detail. Screens see these objects through their interfaces, read values and
 * register observers, while the owner uses the public fields and Refresh methods of the concrete
 * classes. Both lists keep their entries in a FriendEntries, which shares ownership with whoever
 * asked for an entry. Changing data and announcing it are separate steps, so each change must be
 * complete before its Refresh method is called.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/FriendInterfaces.h"
#include "core/data/FriendRecords.h"
#include "core/data/FriendSubscribers.h"
#include "core/data/LobbySubscribers.h"
#include "core/data/ObserverRef.h"

// A friend, a received request or the search result. Only the game state hub writes the fields.
class FriendData final : public IFriendData {
 public:
  // Gives an empty record with user number 0, an empty name and off-line state, usable as a
  // standing object that CopyFrom fills later.
  FriendData() = default;
  FriendData(int64_t userNo, std::string nickName, int16_t zortaRank, bool online);
  explicit FriendData(const FriendInfomation& info);
  // Copies the data, not the observers.
  FriendData(const FriendData& other);
  // With assignment deleted, new values go into an existing object through CopyFrom or the fields,
  // which leave its observers in place.
  FriendData& operator=(const FriendData&) = delete;

  int64_t UserNo() const override { return userNo_; }
  // Refers to the live member, so after CopyFrom the same reference reads the new name. Copy the
  // string to keep the old one.
  const std::string& NickName() const override { return nickName_; }
  int16_t ZortaRank() const override { return zortaRank_; }
  bool OnLine() const override { return online_; }
  void SetSearchFriendObserver(IFriendAddSubscriber* friendAddSub) override {
    _friendAddSub.Set(friendAddSub);
  }
  void ClearSearchFriendObserver() override { _friendAddSub.Clear(); }
  void SetRequestFriendLineObserver(IFriendRequestLineSubscriber* friendRequestLineSub) override {
    _friendRequestLineSub.Set(friendRequestLineSub);
  }
  void SetFriendLineObserver(IFriendLineSubscriber* friendLineSub) override {
    _friendLineSub.Set(friendLineSub);
  }

  // Overwrites all four data fields, including the user number, so the object may stand for
  // another player afterwards. It sends no refresh.
  void CopyFrom(const FriendInfomation& info);

  // Each of the three refreshes reaches one role only: the add panel for a search result, the
  // friend line or the request line for on-line changes. They are const because they change no
  // data field.
  void RefreshSearchFriend() const { _friendAddSub.Call(&IFriendAddSubscriber::RefreshSearchFriend); }
  void RefreshFriendOnLine() const { _friendLineSub.Call(&IFriendLineSubscriber::RefreshFriendOnLine); }
  void RefreshFriendRequestOnLine() const {
    _friendRequestLineSub.Call(&IFriendRequestLineSubscriber::RefreshFriendRequestOnLine);
  }

  // The key that FriendEntries searches by. Changing it on a listed entry changes what Find and
  // Remove match.
  int64_t userNo_ = 0;
  std::string nickName_;
  int16_t zortaRank_ = 0;
  bool online_ = false;
  ObserverRef<IFriendAddSubscriber> _friendAddSub;
  ObserverRef<IFriendLineSubscriber> _friendLineSub;
  ObserverRef<IFriendRequestLineSubscriber> _friendRequestLineSub;
};

// Entries of a friend list, found by user number (the first match).
class FriendEntries {
 public:
  // Returned as a signed number so that At can compare it directly with a signed index.
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  std::shared_ptr<FriendData> At(int32_t index) const;  // null outside the list
  // Searches from the front and gives null when no entry has the number, so test the result before
  // using it.
  std::shared_ptr<FriendData> Find(int64_t userNo) const;
  // The returned pointers keep their entries alive even after Remove or Rebuild has dropped them
  // from the list.
  std::vector<std::shared_ptr<IFriendData>> Snapshot() const;
  // Keeps the order of the records and does not filter duplicates. An empty vector empties the
  // list.
  void Rebuild(const std::vector<FriendInfomation>& infos);
  // The entry must not be null, because Find and Remove dereference the entries they pass. Nothing
  // checks for a user number already listed; a duplicate added here stays hidden behind the first
  // until that one is removed.
  void Append(std::shared_ptr<FriendData> entry) { entries_.push_back(std::move(entry)); }
  bool Remove(int64_t userNo);  // false when there is no such entry

 private:
  std::vector<std::shared_ptr<FriendData>> entries_;
};

// The friend list. Only the game state hub calls the operations.
class FriendDataList final : public IFriendDataList {
 public:
  std::vector<std::shared_ptr<IFriendData>> FriendDatas() const override {
    return friendDataList_.Snapshot();
  }
  void SetFriendListObserver(IFriendListSubscriber* friendListSub) override {
    _friendListSub.Set(friendListSub);
  }
  void ClearFriendListObserver() override { _friendListSub.Clear(); }

  void RefreshAddFriend() const { _friendListSub.Call(&IFriendListSubscriber::RefreshAddFriend); }
  void RefreshDeleteFriend() const { _friendListSub.Call(&IFriendListSubscriber::RefreshDeleteFriend); }

  // Edits made here notify nobody; RefreshAddFriend or RefreshDeleteFriend has to follow once the
  // list is in its final state.
  FriendEntries friendDataList_;
  ObserverRef<IFriendListSubscriber> _friendListSub;
};

// The received friend requests. Only the game state hub calls the operations.
class FriendDataRequestList final : public IFriendDataRequestList {
 public:
  std::vector<std::shared_ptr<IFriendData>> FriendDatas() const override {
    return friendDataList_.Snapshot();
  }
  void SetAddFriendObserver(IFriendAddSubscriber* friendAddSub) override { _friendAddSub.Set(friendAddSub); }
  void ClearAddFriendObserver() override { _friendAddSub.Clear(); }
  void SetTopbarObserver(ITopbarSubscriber* topbarSub) override { _topbarSub.Set(topbarSub); }
  void ClearTopbarObserver() override { _topbarSub.Clear(); }

  // Concerns a request the player sent, which leaves the received ones as they are, so the top bar
  // is not called.
  void RefreshRequestFriend() const { _friendAddSub.Call(&IFriendAddSubscriber::RefreshRequestFriend); }
  void RefreshRequestAddFriend() const;     // add panel, then the top bar's badge
  void RefreshRequestDeleteFriend() const;  // add panel, then the top bar's badge

  FriendEntries friendDataList_;
  ObserverRef<IFriendAddSubscriber> _friendAddSub;
  ObserverRef<ITopbarSubscriber> _topbarSub;
};

// The detail of one player. Only the game state hub writes the fields.
class FriendDetailData final : public IFriendDetailData {
 public:
  // Starts the logout time at the current time; the other fields keep the initialisers below.
  FriendDetailData();
  // The four floats from win to exacta stand side by side, so swapping two of them still compiles.
  // Keep the order win, show, quinella, exacta.
  FriendDetailData(int64_t userNo, std::string nickName, int16_t zortaRank, int64_t zortaCoin,
                   float eariningRate, int64_t accruedPrize, float win, float show, float quinella,
                   float exacta, platform::DateTime logoutTime, int8_t faceIndex);

  int64_t UserNo() const override { return userNo_; }
  const std::string& NickName() const override { return nickname_; }
  int16_t ZortaRank() const override { return zortaRank_; }
  int64_t ZortaCoin() const override { return zortaCoin_; }
  float EariningRate() const override { return eariningRate_; }
  int64_t AccruedPrize() const override { return accruedPrize_; }
  float Win() const override { return win_; }
  float Show() const override { return show_; }
  float Quinella() const override { return quinella_; }
  float Exacta() const override { return exacta_; }
  platform::DateTime LogoutTime() const override { return logoutTime_; }
  int8_t FaceIndex() const override { return faceIndex_; }
  void SetFriendListDetailObserver(IFriendListSubscriber* friendListSub) override {
    _friendListSub.Set(friendListSub);
  }
  void ClearFriendListDetailObserver() override { _friendListSub.Clear(); }
  void SetAddFriendDetailObserver(IFriendAddSubscriber* friendAddSub) override {
    _friendAddSub.Set(friendAddSub);
  }
  void ClearAddFriendDetailObserver() override { _friendAddSub.Clear(); }
  void SetTopbarObserver(ITopbarSubscriber* topbarSub) override { _topbarSub.Set(topbarSub); }
  void ClearTopbarObserver() override { _topbarSub.Clear(); }

  // Copies every field of the record; a portrait number of 0 is stored as 1.
  void CopyFrom(const FriendDetail& detail);

  void RefreshFriendDetail() const;  // friend-list panel, then add panel
  // Calls the top bar alone, while RefreshFriendDetail calls the two panels and leaves the top bar
  // out. The right one depends on whose detail the object holds.
  void RefreshMyDetail() const { _topbarSub.Call(&ITopbarSubscriber::RefreshMyDetail); }

  int64_t userNo_ = 0;
  std::string nickname_;
  int16_t zortaRank_ = 0;
  int64_t zortaCoin_ = 0;
  float eariningRate_ = 0.0f;
  int64_t accruedPrize_ = 0;
  float win_ = 0.0f;
  float show_ = 0.0f;
  float quinella_ = 0.0f;
  float exacta_ = 0.0f;
  // Has no initialiser here; both constructors set it.
  platform::DateTime logoutTime_;
  // Stays 0 in a default-made object until CopyFrom runs, so 0 means that no detail has been
  // stored yet.
  int8_t faceIndex_ = 0;
  ObserverRef<IFriendListSubscriber> _friendListSub;
  ObserverRef<IFriendAddSubscriber> _friendAddSub;
  ObserverRef<ITopbarSubscriber> _topbarSub;
};
