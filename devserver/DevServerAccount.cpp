/*
 * Binds the requests about logon, version and the player's own account. Each handler first asks
 * Begin whether to go on, then works out its result and answers through Reply with values captured
 * by copy, since the answer may leave later. Where there is an error code, a scripted one comes
 * first, then the logon check, then the arguments, and the account changes only on OK. The
 * handlers return true even when the request is dropped or refused.
 */
#include "devserver/DevServerHandlers.h"

using devserver_handlers::Code;
using platform::net::HostID;
using platform::net::ReceiveContext;
using platform::net::SendOption;

namespace {
// The number arrives as a plain int16_t, so its range is checked before it is cast to
// PlatformType.
bool IsKnownPlatform(int16_t platform) {
  return platform >= 0 && platform <= 3;
}
}  // namespace

void DevServer::BindAccount() {
  stub_.RequestGetServerTime = [this](HostID host, const ReceiveContext&) {
    ReplyRule rule;
    if (!Begin(host, "RequestGetServerTime", rule)) return true;
    // Read when the request is handled, so a scripted delay delivers a time that is already old.
    double now = NowOA();
    Reply(host, rule,
          [this, host, now] { proxy_.NotifyGetServerTime(host, SendOption::SecureReliable, now); });
    return true;
  };

  stub_.RequestCheckVersion = [this](HostID host, const ReceiveContext&, int32_t clientVersion) {
    ReplyRule rule;
    if (!Begin(host, "RequestCheckVersion", rule)) return true;
    // With versionCode 3, clients 3 and 4 pass and client 2 does not. No logon is needed, and a
    // scripted error has no effect on this answer.
    bool current = clientVersion >= settings_.versionCode;
    Reply(host, rule,
          [this, host, current] { proxy_.NotifyCheckVersion(host, SendOption::Reliable, current); });
    return true;
  };

  stub_.RequestLogon = [this](HostID host, const ReceiveContext&, const std::string& id, int16_t platform) {
    ReplyRule rule;
    if (!Begin(host, "RequestLogon", rule)) return true;
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error) : ErrorCode::OK;
    // Checked before the account book is asked, so a bad id or platform never reaches it.
    if (code == ErrorCode::OK && (id.empty() || !IsKnownPlatform(platform))) code = ErrorCode::BAD_REQUEST;
    if (code != ErrorCode::OK) {
      // A failed logon answers with an empty User and zeros, and leaves a logon already made on
      // this connection as it was.
      Reply(host, rule,
            [this, host, code] { proxy_.NotifyLogon(host, SendOption::Reliable, Code(code), User{}, 0, 0); });
      return true;
    }
    bool created = false;
    Account& account = accounts_.Logon(id, static_cast<PlatformType>(platform), NowOA(), created);
    // A second logon of the same account takes it over; the older connection is closed.
    HostID previous = HostOf(account.userNo);
    if (previous != platform::net::kHostIDNone && previous != host) {
      // This has to happen before online_ is set below: OnLeave erases the player's entry, and run
      // later it would remove the one for the new connection.
      server_.CloseConnection(previous);
      OnLeave(previous);
    }
    // Begin has found this session, and the OnLeave above was for another host, so the pointer is
    // not null.
    Session* session = SessionOf(host);
    // A connection that changes account gives up its old entry: after logging on as 5 and then as
    // 8, online_ loses 5 and gains 8.
    if (session->userNo != 0 && session->userNo != account.userNo) online_.erase(session->userNo);
    session->userNo = account.userNo;
    online_[account.userNo] = host;
    User user = account.ToUser();
    int64_t userNo = account.userNo;
    int8_t face = account.faceIndex;
    Reply(host, rule, [this, host, user, userNo, face] {
      proxy_.NotifyLogon(host, SendOption::Reliable, 0, user, userNo, face);
    });
    // Comes after Reply, so the player's own answer is sent or queued before friends hear of the
    // logon.
    TellOnline(account, true);
    return true;
  };

  stub_.RequestAgreeTerms = [this](HostID host, const ReceiveContext&) {
    ReplyRule rule;
    if (!Begin(host, "RequestAgreeTerms", rule)) return true;
    Account* me = Me(host);
    // The scripted error is looked at first, so it is answered even on a connection that has not
    // logged on; otherwise such a connection gets BAD_REQUEST.
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    if (code == ErrorCode::OK) me->terms = true;
    Reply(host, rule,
          [this, host, code] { proxy_.NotifyAgreeTerms(host, SendOption::Reliable, Code(code)); });
    return true;
  };

  stub_.RequestSetNickname = [this](HostID host, const ReceiveContext&, const std::string& nickname) {
    ReplyRule rule;
    if (!Begin(host, "RequestSetNickname", rule)) return true;
    Account* me = Me(host);
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    // From here the account book decides, and its code becomes the answer.
    if (code == ErrorCode::OK) code = accounts_.SetNickname(*me, nickname);
    Reply(host, rule,
          [this, host, code] { proxy_.NotifySetNickname(host, SendOption::Reliable, Code(code)); });
    return true;
  };

  stub_.RequestSignin = [this](HostID host, const ReceiveContext&, const std::string& id, int16_t platform) {
    ReplyRule rule;
    if (!Begin(host, "RequestSignin", rule)) return true;
    Account* me = Me(host);
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    if (code == ErrorCode::OK && !IsKnownPlatform(platform)) code = ErrorCode::BAD_REQUEST;
    // Stays false in the answer when an earlier check fails, because Signin is then not called.
    bool abandonable = false;
    if (code == ErrorCode::OK)
      code = accounts_.Signin(*me, id, static_cast<PlatformType>(platform), abandonable);
    Reply(host, rule, [this, host, code, abandonable] {
      proxy_.NotifySignin(host, SendOption::Reliable, Code(code), abandonable);
    });
    return true;
  };

  stub_.RequestAbandon = [this](HostID host, const ReceiveContext&) {
    ReplyRule rule;
    if (!Begin(host, "RequestAbandon", rule)) return true;
    Account* me = Me(host);
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    if (code == ErrorCode::OK) code = accounts_.Abandon(*me);
    Reply(host, rule, [this, host, code] { proxy_.NotifyAbandon(host, SendOption::Reliable, Code(code)); });
    return true;
  };

  stub_.RequestSetFace = [this](HostID host, const ReceiveContext&, int8_t faceIndex) {
    ReplyRule rule;
    if (!Begin(host, "RequestSetFace", rule)) return true;
    Account* me = Me(host);
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    // Faces count from 1 up to and including faceCount, so 0 is refused.
    if (code == ErrorCode::OK && (faceIndex < 1 || faceIndex > accounts_.Rules().faceCount)) {
      code = ErrorCode::BAD_REQUEST;
    }
    if (code == ErrorCode::OK) me->faceIndex = faceIndex;
    // Read after the change, so a refused request answers with the face still in use, and with 0
    // when nobody is logged on.
    int8_t face = me != nullptr ? me->faceIndex : int8_t{0};
    Reply(host, rule,
          [this, host, code, face] { proxy_.NotifySetFace(host, SendOption::Reliable, Code(code), face); });
    return true;
  };

  stub_.RequestMyDetail = [this](HostID host, const ReceiveContext&, int64_t userNo) {
    ReplyRule rule;
    if (!Begin(host, "RequestMyDetail", rule)) return true;
    Account* me = Me(host);
    ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error)
                     : me       ? ErrorCode::OK
                                : ErrorCode::BAD_REQUEST;
    // Zero stands for the player's own number. Another player's number is refused, so this request
    // shows only one's own details.
    if (code == ErrorCode::OK && userNo != 0 && userNo != me->userNo) code = ErrorCode::BAD_REQUEST;
    FriendDetail detail = code == ErrorCode::OK ? DetailOf(*me) : FriendDetail{};
    Reply(host, rule, [this, host, code, detail] {
      proxy_.NotifyMyDetail(host, SendOption::Reliable, Code(code), detail);
    });
    return true;
  };
}
