#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/DateTime.h"

class IFriendAddSubscriber;
class IFriendLineSubscriber;
class IFriendListSubscriber;
class IFriendRequestLineSubscriber;
class ITopbarSubscriber;

// A friend, a received request or the search result.
class IFriendData {
 public:
  virtual ~IFriendData() = default;
  virtual int64_t UserNo() const = 0;
  virtual const std::string& NickName() const = 0;
  virtual int16_t ZortaRank() const = 0;
  virtual bool OnLine() const = 0;
  virtual void SetSearchFriendObserver(IFriendAddSubscriber* friendAddSub) = 0;
  virtual void ClearSearchFriendObserver() = 0;
  // The line roles have no clear: a line registers with each entry it is bound to.
  virtual void SetRequestFriendLineObserver(IFriendRequestLineSubscriber* friendRequestLineSub) = 0;
  virtual void SetFriendLineObserver(IFriendLineSubscriber* friendLineSub) = 0;
};

// The friend list.
class IFriendDataList {
 public:
  virtual ~IFriendDataList() = default;
  virtual std::vector<std::shared_ptr<IFriendData>> FriendDatas() const = 0;  // a new list of the entries
  virtual void SetFriendListObserver(IFriendListSubscriber* friendListSub) = 0;
  virtual void ClearFriendListObserver() = 0;
};

// The friend requests other players sent to the player.
class IFriendDataRequestList {
 public:
  virtual ~IFriendDataRequestList() = default;
  virtual std::vector<std::shared_ptr<IFriendData>> FriendDatas() const = 0;  // a new list of the entries
  virtual void SetAddFriendObserver(IFriendAddSubscriber* friendAddSub) = 0;
  virtual void ClearAddFriendObserver() = 0;
  virtual void SetTopbarObserver(ITopbarSubscriber* topbarSub) = 0;
  virtual void ClearTopbarObserver() = 0;
};

// The detail of one player: a friend, a requester, or the player.
class IFriendDetailData {
 public:
  virtual ~IFriendDetailData() = default;
  virtual int64_t UserNo() const = 0;
  virtual const std::string& NickName() const = 0;
  virtual int16_t ZortaRank() const = 0;
  virtual int64_t ZortaCoin() const = 0;
  virtual float EariningRate() const = 0;
  virtual int64_t AccruedPrize() const = 0;
  virtual float Win() const = 0;
  virtual float Show() const = 0;
  virtual float Quinella() const = 0;
  virtual float Exacta() const = 0;
  virtual platform::DateTime LogoutTime() const = 0;
  virtual int8_t FaceIndex() const = 0;  // portrait number, never 0 once a detail is stored
  virtual void SetFriendListDetailObserver(IFriendListSubscriber* friendListSub) = 0;
  virtual void ClearFriendListDetailObserver() = 0;
  virtual void SetAddFriendDetailObserver(IFriendAddSubscriber* friendAddSub) = 0;
  virtual void ClearAddFriendDetailObserver() = 0;
  virtual void SetTopbarObserver(ITopbarSubscriber* topbarSub) = 0;
  virtual void ClearTopbarObserver() = 0;
};
