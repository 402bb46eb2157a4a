#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/data/FriendRecords.h"
#include "core/data/GameEnums.h"
#include "devserver/Accounts.h"

struct FriendLimits {
  std::size_t maxFriends = 50;
  std::size_t maxRequests = 50;  // received requests one player can hold
};

// Friendships and friend requests between accounts. A request puts the sender in the target's received
// requests; accepting makes both friends and drops the requests between them either way.
class FriendRules {
 public:
  FriendRules(AccountBook& accounts, FriendLimits limits) : accounts_(accounts), limits_(limits) {}

  // FRIEND_NOT_FOUND for no such nickname (or the player's own).
  ErrorCode Search(const Account& me, const std::string& nickname, Account*& found);
  // FRIEND_NOT_FOUND, FRIEND_ALREADY_FRIEND, FRIEND_REQ_LIST_MAX_OR_DUP (already asked),
  // FRIEND_LIST_MAX (own list full), FRIEND_REQ_LIST_MAX (target's requests full),
  // FRIEND_LIST_MAX_OR_DUP (target's friends full).
  ErrorCode Request(Account& me, int64_t target, Account*& targetAccount);
  // FRIEND_REQ_NOT_FOUND, FRIEND_NOT_FOUND (sender gone), FRIEND_ALREADY_FRIEND, FRIEND_LIST_MAX,
  // FRIEND_LIST_MAX_OR_DUP (sender's friends full).
  ErrorCode Accept(Account& me, int64_t requester, Account*& requesterAccount);
  ErrorCode Refuse(Account& me, int64_t requester);                          // FRIEND_REQ_NOT_FOUND
  ErrorCode Delete(Account& me, int64_t friendNo, Account*& friendAccount);  // FRIEND_NOT_FOUND

  static bool Holds(const std::vector<int64_t>& list, int64_t userNo);

 private:
  AccountBook& accounts_;
  FriendLimits limits_;
};

FriendInfomation FriendInfo(const Account& account, bool online);
FriendDetail DetailOf(const Account& account);
