/*
 * Binds the friend handlers to FriendRules and the account book, and turns accounts into the
 * records the client shows. Each handler answers the caller through Reply. Sending a request,
 * accepting one and deleting a friend also Push an alert to the other player, but only after
 * success and only if HostOf finds that player a host. Alert data is built from the caller's
 * account before the lambda is made, so no account pointer outlives the handler.
 */
#include "devserver/DevServerHandlers.h"

using devserver_handlers::Code;
using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::SendOption;

void DevServer::BindFriends() {
  // Turns user numbers into friend records, in list order. A number whose account no longer exists
  // is skipped, so the result can be shorter than the input. The handlers capture this lambda by
  // copy because it is a local that is gone once BindFriends returns.
  auto infos = [this](const std::vector<int64_t>& userNos) {
    std::vector<FriendInfomation> list;
    for (int64_t userNo : userNos) {
      if (const Account* other = accounts_.Find(userNo)) list.push_back(FriendInfo(*other, IsOnline(userNo)));
    }
    return list;
  };
  stub_.RequestFriendList = [this, infos](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestFriendList");
    std::vector<FriendInfomation> list =
        code == ErrorCode::OK ? infos(me->friends) : std::vector<FriendInfomation>{};
    Reply(host, rule, [this, host, code, list] {
      proxy_.NotifyFriendList(host, SendOption::Reliable, Code(code), list);
    });
    return true;
  };
  stub_.RequestFriendRequestList = [this, infos](HostID host, const ReceiveContext&) {
    DEV_BEGIN("RequestFriendRequestList");
    // The list holds players who have asked the caller and wait for an answer, not the requests
    // the caller has sent.
    std::vector<FriendInfomation> list =
        code == ErrorCode::OK ? infos(me->requestsFrom) : std::vector<FriendInfomation>{};
    Reply(host, rule, [this, host, code, list] {
      proxy_.NotifyFriendRequestList(host, SendOption::Reliable, Code(code), list);
    });
    return true;
  };
  stub_.RequestSearchFriend = [this](HostID host, const ReceiveContext&, const std::string& nickname) {
    DEV_BEGIN("RequestSearchFriend");
    Account* found = nullptr;
    if (code == ErrorCode::OK) code = friends_.Search(*me, nickname, found);
    // The code decides here, not the pointer: a search for the player's own nickname returns
    // FRIEND_NOT_FOUND but leaves found set to that account.
    FriendInfomation info =
        code == ErrorCode::OK ? FriendInfo(*found, IsOnline(found->userNo)) : FriendInfomation{};
    Reply(host, rule, [this, host, code, info] {
      proxy_.NotifySearchFriend(host, SendOption::Reliable, Code(code), info);
    });
    return true;
  };
  stub_.RequestFriendRequest = [this](HostID host, const ReceiveContext&, int64_t target) {
    DEV_BEGIN("RequestFriendRequest");
    Account* other = nullptr;
    if (code == ErrorCode::OK) code = friends_.Request(*me, target, other);
    Reply(host, rule,
          [this, host, code] { proxy_.NotifyFriendRequest(host, SendOption::Reliable, Code(code)); });
    // HostOf is asked only after success. A target without a host gets no alert, but the request
    // is already stored in the target's account and shows up in the next request list.
    HostID to = code == ErrorCode::OK ? HostOf(target) : platform::net::kHostIDNone;
    if (to != platform::net::kHostIDNone) {
      // The record describes the sender, whose online flag can be fixed to true because the
      // request has just come from that player.
      FriendInfomation info = FriendInfo(*me, true);
      Push(to, [this, to, info] { proxy_.NotifyFriendRequestAlert(to, SendOption::Reliable, info); });
    }
    return true;
  };
  stub_.RequestFriendRequestAccept = [this](HostID host, const ReceiveContext&, int64_t requester) {
    DEV_BEGIN("RequestFriendRequestAccept");
    Account* other = nullptr;
    if (code == ErrorCode::OK) code = friends_.Accept(*me, requester, other);
    // Looked up whatever the code is, so the reply carries the requester's online state beside an
    // error too.
    bool online = IsOnline(requester);
    Reply(host, rule, [this, host, code, online] {
      proxy_.NotifyFriendRequestAccept(host, SendOption::Reliable, Code(code), online);
    });
    // The requester learns of the acceptance through a separate alert, which carries the accepting
    // player's record.
    HostID to = code == ErrorCode::OK ? HostOf(requester) : platform::net::kHostIDNone;
    if (to != platform::net::kHostIDNone) {
      FriendInfomation info = FriendInfo(*me, true);
      Push(to, [this, to, info] { proxy_.NotifyFriendAcceptAlert(to, SendOption::Reliable, info); });
    }
    return true;
  };
  stub_.RequestFriendRequestDelete = [this](HostID host, const ReceiveContext&, int64_t requester) {
    DEV_BEGIN("RequestFriendRequestDelete");
    // Refusing is silent: only the caller gets an answer, and no alert goes to the requester.
    if (code == ErrorCode::OK) code = friends_.Refuse(*me, requester);
    Reply(host, rule, [this, host, code, requester] {
      proxy_.NotifyFriendRequestDelete(host, SendOption::Reliable, Code(code), requester);
    });
    return true;
  };
  stub_.RequestFriendDelete = [this](HostID host, const ReceiveContext&, int64_t friendNo) {
    DEV_BEGIN("RequestFriendDelete");
    Account* other = nullptr;
    if (code == ErrorCode::OK) code = friends_.Delete(*me, friendNo, other);
    Reply(host, rule, [this, host, code, friendNo] {
      proxy_.NotifyFriendDelete(host, SendOption::Reliable, Code(code), friendNo);
    });
    HostID to = code == ErrorCode::OK ? HostOf(friendNo) : platform::net::kHostIDNone;
    if (to != platform::net::kHostIDNone) {
      // Copied out so that the alert lambda holds a plain number and not the account pointer.
      int64_t userNo = me->userNo;
      Push(to, [this, to, userNo] { proxy_.NotifyFriendDeleteAlert(to, SendOption::Reliable, userNo); });
    }
    return true;
  };
  stub_.RequestFriendDetail = [this](HostID host, const ReceiveContext&, int64_t target) {
    DEV_BEGIN("RequestFriendDetail");
    Account* other = code == ErrorCode::OK ? accounts_.Find(target) : nullptr;
    // A missing account turns OK into an error here, while an earlier error code is kept as it is.
    if (code == ErrorCode::OK && other == nullptr) code = ErrorCode::FRIEND_NOT_FOUND;
    // A null account, after any failure, yields a default detail record beside the code.
    FriendDetail detail = other != nullptr ? DetailOf(*other) : FriendDetail{};
    Reply(host, rule, [this, host, code, detail] {
      proxy_.NotifyFriendDetail(host, SendOption::Reliable, Code(code), detail);
    });
    return true;
  };
}
