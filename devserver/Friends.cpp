/*
 * Applies the rules for searching, requesting, accepting, refusing and deleting friends, and
 * builds the records that describe an account to others. A request is stored only with its
 * receiver; Accept turns it into an entry in both friend lists, and Delete takes out both entries.
 * The other player's account comes back through a reference parameter.
 */
#include "devserver/Friends.h"

#include <algorithm>

bool FriendRules::Holds(const std::vector<int64_t>& list, int64_t userNo) {
  return std::find(list.begin(), list.end(), userNo) != list.end();
}

ErrorCode FriendRules::Search(const Account& me, const std::string& nickname, Account*& found) {
  found = nickname.empty() ? nullptr : accounts_.FindByNickname(nickname);
  // On a match with the player's own account, found stays set although the result is an error, so
  // callers must go by the code.
  if (found == nullptr || found->userNo == me.userNo) return ErrorCode::FRIEND_NOT_FOUND;
  return ErrorCode::OK;
}

ErrorCode FriendRules::Request(Account& me, int64_t target, Account*& other) {
  other = accounts_.Find(target);
  if (other == nullptr || other == &me) return ErrorCode::FRIEND_NOT_FOUND;
  if (Holds(me.friends, target)) return ErrorCode::FRIEND_ALREADY_FRIEND;
  if (Holds(other->requestsFrom, me.userNo)) return ErrorCode::FRIEND_REQ_LIST_MAX_OR_DUP;
  // The limits are inclusive: with a maximum of 50, a player with 49 friends may still ask and one
  // with 50 may not.
  if (me.friends.size() >= limits_.maxFriends) return ErrorCode::FRIEND_LIST_MAX;
  if (other->requestsFrom.size() >= limits_.maxRequests) return ErrorCode::FRIEND_REQ_LIST_MAX;
  if (other->friends.size() >= limits_.maxFriends) return ErrorCode::FRIEND_LIST_MAX_OR_DUP;
  // Only the target's list changes. If the target has already asked this player, both requests
  // stand until one is accepted.
  other->requestsFrom.push_back(me.userNo);
  return ErrorCode::OK;
}

ErrorCode FriendRules::Accept(Account& me, int64_t requester, Account*& other) {
  other = nullptr;
  if (!Holds(me.requestsFrom, requester)) return ErrorCode::FRIEND_REQ_NOT_FOUND;
  other = accounts_.Find(requester);
  if (other == nullptr) {
    // The sender's account is gone, so the request could never be accepted; dropping it keeps it
    // from coming up again.
    std::erase(me.requestsFrom, requester);
    return ErrorCode::FRIEND_NOT_FOUND;
  }
  if (Holds(me.friends, requester)) {
    std::erase(me.requestsFrom, requester);
    return ErrorCode::FRIEND_ALREADY_FRIEND;
  }
  // Checked again because either list may have filled since the request was made. The request is
  // kept, so it can be accepted once there is room.
  if (me.friends.size() >= limits_.maxFriends) return ErrorCode::FRIEND_LIST_MAX;
  if (other->friends.size() >= limits_.maxFriends) return ErrorCode::FRIEND_LIST_MAX_OR_DUP;
  std::erase(me.requestsFrom, requester);
  // Clears a request in the opposite direction too; otherwise it would remain between two players
  // who are already friends.
  std::erase(other->requestsFrom, me.userNo);
  me.friends.push_back(requester);
  other->friends.push_back(me.userNo);
  return ErrorCode::OK;
}

ErrorCode FriendRules::Refuse(Account& me, int64_t requester) {
  // std::erase returns the number of entries removed, so 0 means there was no such request.
  return std::erase(me.requestsFrom, requester) > 0 ? ErrorCode::OK : ErrorCode::FRIEND_REQ_NOT_FOUND;
}

ErrorCode FriendRules::Delete(Account& me, int64_t friendNo, Account*& other) {
  other = nullptr;
  if (std::erase(me.friends, friendNo) == 0) return ErrorCode::FRIEND_NOT_FOUND;
  other = accounts_.Find(friendNo);
  // The player's own entry is already gone at this point, so a friend whose account no longer
  // exists can still be deleted; other is then null.
  if (other != nullptr) std::erase(other->friends, me.userNo);
  return ErrorCode::OK;
}

FriendInfomation FriendInfo(const Account& account, bool online) {
  FriendInfomation info;
  info.userNo_ = account.userNo;
  info.nickName_ = account.nickname;
  // One rank per 100000 of prize money, starting at 1: a prize of 250000 gives 3, and 9800000 or
  // more gives 99. The cap is applied before the cast, so a huge prize cannot overflow the 16
  // bits.
  info.zortaRank_ = static_cast<int16_t>(std::min<int64_t>(1 + account.accruedPrize / 100000, 99));
  info.online_ = online;
  return info;
}

FriendDetail DetailOf(const Account& account) {
  // Hit rate for one bet type, as a fraction: 3 hits in 12 bets give 0.25. No bets gives 0 and
  // avoids a division by zero. The indexes are 0 win, 1 show, 2 quinella and 3 exacta.
  auto rate = [&](int type) {
    int32_t bets = account.stats.bets[type];
    return bets == 0 ? 0.0f : static_cast<float>(account.stats.hits[type]) / static_cast<float>(bets);
  };
  FriendDetail detail;
  detail.userNo = account.userNo;
  detail.nickname = account.nickname;
  detail.zortaRank = FriendInfo(account, false).zortaRank_;
  detail.zortaCoin = account.accruedPrize;
  // Prize money per coin spent, so 1500 won on 1000 spent gives 1.5. The division is done in
  // double because large amounts would lose digits in float.
  detail.eariningRate = account.totalSpent == 0
                            ? 0.0f
                            : static_cast<float>(static_cast<double>(account.accruedPrize) /
                                                 static_cast<double>(account.totalSpent));
  detail.accruedPrize = account.accruedPrize;
  detail.win = rate(0);
  detail.show = rate(1);
  detail.quinella = rate(2);
  detail.exacta = rate(3);
  detail.lastLogout = account.lastLogout;
  detail.faceIndex = account.faceIndex;
  return detail;
}
