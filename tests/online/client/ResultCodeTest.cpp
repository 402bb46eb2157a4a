// The shared result code: replies with an error parameter, replies without one, and pushes.
#include <functional>
#include <string>

#include "ScriptedPeer.h"
#include "core/data/AccountInterfaces.h"
#include "core/data/BettingInterfaces.h"
#include "core/data/FriendInterfaces.h"
#include "core/data/StadiumInterfaces.h"

namespace {

using Peer = ScriptedPeer;

// Only the number differs between mails, and the checks tell them apart by it.
Mail MakeMail(int64_t number) {
  Mail mail;
  mail.mailNo_ = number;
  mail.title_ = "mail";
  mail.remainingAt_ = 80000.0;  // far in the future
  return mail;
}

// Like the mails, a payout expires so late that it cannot lapse during a test.
PayOut MakePayout(int64_t number) {
  PayOut payout;
  payout.no_ = number;
  payout.gold_ = 500;
  payout.remainingAt_ = 80000.0;
  return payout;
}

// The nickname follows from the number, so 31 gives "friend31". Offline is the default, which
// gives the online pushes something to change.
FriendInfomation MakeFriend(int64_t userNo, bool online = false) {
  FriendInfomation info;
  info.userNo_ = userNo;
  info.nickName_ = "friend" + std::to_string(userNo);
  info.online_ = online;
  return info;
}

FriendDetail MakeDetail(int64_t userNo) {
  FriendDetail detail;
  detail.userNo = userNo;
  detail.nickname = "detail";
  detail.faceIndex = 2;
  return detail;
}

// Looks through the whole list, so a check does not depend on where the client puts an entry. An
// empty list answers false.
bool HasEntry(const std::vector<std::shared_ptr<IFriendData>>& list, int64_t userNo) {
  for (const auto& entry : list) {
    if (entry->UserNo() == userNo) return true;
  }
  return false;
}

// One reply and how to see that it took effect. After prepare, applied must still answer false; it
// must stay false after an error reply and turn true after a reply with error 0.
struct ReplyCase {
  std::string name;
  std::function<void(Peer&)> prepare;             // game state the reply acts on
  std::function<void(Peer&, int32_t)> sendReply;  // the reply with the given error
  std::function<bool(Peer&)> applied;             // whether its effect is visible
};

// The rows run in this order on one connected client, and each starts from the data the earlier
// ones left. GetMails, for example, waits for a count of 1 and so has to come before ReceiveMail,
// whose prepare already puts one mail in the list. Rows that need a certain list set it in
// prepare.
std::vector<ReplyCase> ReplyCases() {
  const auto none = [](Peer&) {};
  return {
      {"Logon", none,
       [](Peer& p, int32_t e) {
         // The check looks for user number 77, which travels beside the user record and not in it.
         User user;
         user.nickname_ = "Ann";
         p.serverProxy_.NotifyLogon(p.client_, Peer::kReliable, e, user, 77, 3);
       },
       [](Peer& p) { return p.Data().IUserData_().UserNo() == 77; }},
      {"GetMails", none,
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifyGetMails(p.client_, Peer::kReliable, e, {MakeMail(5)});
       },
       [](Peer& p) { return p.Data().MailListCount() == 1; }},
      {"ReceiveMail", [](Peer& p) { p.Data().SetMailData({MakeMail(5)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyReceiveMail(p.client_, Peer::kReliable, e, 5); },
       [](Peer& p) { return p.Data().GetMailData(0)->IsReceive(); }},
      {"ReceiveAllMails",
       [](Peer& p) {
         // The reply names no mail, and the check reads the second of the two, so marking only the
         // first would not pass.
         p.Data().SetMailData({MakeMail(5), MakeMail(6)});
       },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyReceiveAllMails(p.client_, Peer::kReliable, e); },
       [](Peer& p) { return p.Data().GetMailData(1)->IsReceive(); }},
      {"RemoveMail", [](Peer& p) { p.Data().SetMailData({MakeMail(5)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyRemoveMail(p.client_, Peer::kReliable, e, 5); },
       [](Peer& p) { return p.Data().MailListCount() == 0; }},
      {"BuyProduct", none,
       [](Peer& p, int32_t e) {
         // The 50 must arrive as the dia balance.
         p.serverProxy_.NotifyBuyProduct(p.client_, Peer::kReliable, e, 1, 50, 0, 0);
       },
       [](Peer& p) { return p.Data().IUserData_().Dia() == 50; }},
      {"RechargeCoinPeriodically", none,
       [](Peer& p, int32_t e) {
         // The 1000 must arrive as the gold balance.
         p.serverProxy_.NotifyRechargeCoinPeriodically(p.client_, Peer::kReliable, e, 1000, 46000.0);
       },
       [](Peer& p) { return p.Data().IUserData_().Gold() == 1000; }},
      {"Transact", none,
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyTransact(p.client_, Peer::kReliable, e, 30, 2); },
       [](Peer& p) { return p.Data().IUserData_().Mileage() == 2; }},
      {"PayoutList", none,
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifyPayoutList(p.client_, Peer::kReliable, e, {MakePayout(8)});
       },
       [](Peer& p) { return p.Data().PayoutListCount() == 1; }},
      {"ReceivePayout", [](Peer& p) { p.Data().SetPayoutData({MakePayout(8)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyReceivePayout(p.client_, Peer::kReliable, e, 8); },
       [](Peer& p) { return p.Data().GetPayoutData(0)->IsReceive(); }},
      {"ReceiveAllPayout", [](Peer& p) { p.Data().SetPayoutData({MakePayout(8)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyReceiveAllPayout(p.client_, Peer::kReliable, e); },
       [](Peer& p) { return p.Data().GetPayoutData(0)->IsReceive(); }},
      {"RemovePayout", [](Peer& p) { p.Data().SetPayoutData({MakePayout(8)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyRemovePayout(p.client_, Peer::kReliable, e, 8); },
       [](Peer& p) { return p.Data().PayoutListCount() == 0; }},
      {"FriendList", none,
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifyFriendList(p.client_, Peer::kReliable, e, {MakeFriend(3)});
       },
       [](Peer& p) { return p.Data().FriendCount() == 1; }},
      {"FriendRequestList", none,
       [](Peer& p, int32_t e) {
         // Number 31 keeps the request apart from friend 3 of the row before, so an entry put in
         // the wrong list is not taken for this one.
         p.serverProxy_.NotifyFriendRequestList(p.client_, Peer::kReliable, e, {MakeFriend(31)});
       },
       [](Peer& p) { return HasEntry(p.Data().IFriendDataRequestList_().FriendDatas(), 31); }},
      {"SearchFriend", none,
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifySearchFriend(p.client_, Peer::kReliable, e, MakeFriend(44));
       },
       [](Peer& p) { return p.Data().FriendSearchData().UserNo() == 44; }},
      {"FriendDelete", [](Peer& p) { p.Data().SetFriendList({MakeFriend(3)}); },
       [](Peer& p, int32_t e) { p.serverProxy_.NotifyFriendDelete(p.client_, Peer::kReliable, e, 3); },
       [](Peer& p) { return p.Data().FriendCount() == 0; }},
      {"FriendRequestDelete", [](Peer& p) { p.Data().SetFriendRequestList({MakeFriend(31)}); },
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifyFriendRequestDelete(p.client_, Peer::kReliable, e, 31);
       },
       [](Peer& p) { return !HasEntry(p.Data().IFriendDataRequestList_().FriendDatas(), 31); }},
      {"FriendDetail", none,
       [](Peer& p, int32_t e) {
         // Numbers 12 here and 13 in the next row differ, so a detail stored in the other one's
         // place does not pass.
         p.serverProxy_.NotifyFriendDetail(p.client_, Peer::kReliable, e, MakeDetail(12));
       },
       [](Peer& p) { return p.Data().IFriendDetailData().UserNo() == 12; }},
      {"MyDetail", none,
       [](Peer& p, int32_t e) {
         p.serverProxy_.NotifyMyDetail(p.client_, Peer::kReliable, e, MakeDetail(13));
       },
       [](Peer& p) { return p.Data().UserDetailData().UserNo() == 13; }},
      {"SetFace", none,
       [](Peer& p, int32_t e) { p.serverProxy_.NotifySetFace(p.client_, Peer::kReliable, e, 4); },
       [](Peer& p) { return p.Data().IUserData_().FaceIndex() == 4; }},
      {"Signin", none,
       [](Peer& p, int32_t e) { p.serverProxy_.NotifySignin(p.client_, Peer::kReliable, e, true); },
       [](Peer& p) { return p.Data().ISigninData_().Abandonable(); }},
  };
}

// Adds nothing to ScriptedPeer but a suite name. The tests play the server through serverProxy_,
// while Network() and Data() are the client's side.
class ClientResultCodeTest : public ScriptedPeer {};

// Sends each reply twice, first with an error and then with 0. The error must be stored and the
// data left alone, so a handler has to look at the code before it applies anything.
TEST_F(ClientResultCodeTest, ErrorReplyStoresTheCodeAndChangesNothingThenZeroApplies) {
  Connect();
  for (const ReplyCase& row : ReplyCases()) {
    SCOPED_TRACE(row.name);
    row.prepare(*this);
    // If the effect were visible already, seeing it at the end would prove nothing.
    ASSERT_FALSE(row.applied(*this));

    Network().OnRequestGetMails();  // any request: the code is -1 until a reply
    ASSERT_EQ(Network().NetworkErrorCode(), ErrorCode::None);
    // Sent whatever request is pending: the code is one value shared by all requests, so a reply
    // of another kind ends the wait too.
    row.sendReply(*this, static_cast<int32_t>(ErrorCode::WAIT_MORE));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::WAIT_MORE);
    EXPECT_FALSE(row.applied(*this));

    Network().OnRequestGetMails();
    // The state is not prepared again. The refused reply must have left it as it was, and this one
    // acts on it.
    row.sendReply(*this, 0);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::OK);
    EXPECT_TRUE(row.applied(*this));
  }
}

// Negative codes, and the codes the client keeps for its own refusals, never reach a text of their own.
TEST_F(ClientResultCodeTest, NegativeOrClientOwnServerCodeIsStoredAsUnknownError) {
  Connect();
  // One negative code and two of the client's own. None of them may be stored as it came.
  for (int32_t code : {-7, static_cast<int32_t>(ErrorCode::REPLAY_REFUSED),
                       static_cast<int32_t>(ErrorCode::BET_LIMITS_MISSING)}) {
    SCOPED_TRACE(code);
    Network().OnRequestGetMails();
    // The reply carries a mail, so the count of 0 below shows that an unknown code also keeps the
    // data out.
    serverProxy_.NotifyGetMails(client_, kReliable, code, {MakeMail(5)});
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::UNKNOWN_ERR);
    EXPECT_EQ(Data().MailListCount(), 0);
  }
}

// The handlers are called directly, without a connection, because their return value cannot be
// seen from the sending side. Handled does not mean successful here: the error is still stored,
// 101 as NOT_ENOUGH_GOLD and 102 as INVALID_NAME.
TEST_F(ClientResultCodeTest, TermsAndNicknameRepliesAnswerHandledEvenOnAnError) {
  const platform::net::ReceiveContext context;
  EXPECT_TRUE(Network().OnNotifyAgreeTermsDelegate(1, context, 101));
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::NOT_ENOUGH_GOLD);
  EXPECT_TRUE(Network().OnNotifySetNickNameDelegate(1, context, 102));
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::INVALID_NAME);
  // Any other reply with an error answers not handled.
  EXPECT_FALSE(Network().OnNotifyGetMailsDelegate(1, context, 101, {}));
  // With error 0 the same handler answers handled, so the false above comes from the code and not
  // from the empty list.
  EXPECT_TRUE(Network().OnNotifyGetMailsDelegate(1, context, 0, {}));
}

// These replies have no field for an error, so their arrival alone counts as success and ends the
// wait.
TEST_F(ClientResultCodeTest, RepliesWithoutAnErrorSetTheCodeToZero) {
  Connect();
  const std::vector<std::pair<std::string, std::function<void()>>> replies = {
      {"CheckVersion", [&] { serverProxy_.NotifyCheckVersion(client_, kReliable, true); }},
      {"GetServerTime", [&] { serverProxy_.NotifyGetServerTime(client_, kReliable, 46000.5); }},
      {"GetStadiumStates", [&] { serverProxy_.NotifyGetStadiumStates(client_, kReliable, {}); }},
      {"SubscribeStadium", [&] { serverProxy_.NotifySubscribeStadium(client_, kReliable); }},
  };
  for (const auto& [name, send] : replies) {
    SCOPED_TRACE(name);
    // Puts the code back to pending. From the second reply on it would otherwise still be OK from
    // the one before, and the check would pass without a reply.
    Network().OnRequestGetMails();
    send();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::OK);
  }
  // The version answer was the first one sent, so this also shows that the later replies did not
  // undo it.
  EXPECT_TRUE(Data().iVersionData().IsCurrentVersion());
}

// Like ReplyCase, but a push carries no error, so there is only one way to send it.
struct PushCase {
  std::string name;
  std::function<void(Peer&)> prepare;
  std::function<void(Peer&)> send;
  std::function<bool(Peer&)> applied;
};

// A push can arrive while a request is waiting. If it wrote the shared code, that wait would end
// with a result that is not its own.
TEST_F(ClientResultCodeTest, PushesLeaveAPendingCodeAlone) {
  Connect();
  const auto none = [](Peer&) {};
  // For rows without a visible effect to look for; they only check that the code stays pending.
  const auto always = [](Peer&) { return true; };
  const std::vector<PushCase> pushes = {
      {"Accounts", none,
       [](Peer& p) {
         // The client must give back odds of exactly 3.5 for number 1. Comparing floats with ==
         // works here because binary floating point holds 3.5 without rounding.
         WinAccountMap win;
         win.total_ = 1000;
         win.accounts_.Add(int16_t{1}, GoldOdds(1000, 3.5f));
         p.serverProxy_.NotifyAccounts(p.client_, Peer::kReliable, win, {}, {}, {});
       },
       [](Peer& p) { return p.Data().IOddsData_().IWinOddsData_().GetOdds(1) == 3.5f; }},
      {"StadiumState",
       [](Peer& p) {
         // Stadium 1 starts in state 0 and the push brings state 2, which the client must then
         // report as RACING.
         p.Data().SetStadiumStateDatas({{int16_t{1}, StadiumState{0, 46000.0}}});
       },
       [](Peer& p) {
         p.serverProxy_.NotifyStadiumState(p.client_, Peer::kReliable, 1, StadiumState{2, 46000.1});
       },
       [](Peer& p) { return p.Data().GetStadiumStateData(1)->StadiumState() == State::RACING; }},
      {"AddMail", none,
       [](Peer& p) { p.serverProxy_.NotifyAddMail(p.client_, Peer::kReliable, MakeMail(9)); },
       [](Peer& p) { return p.Data().GetMailData(0)->MailNumber() == 9; }},
      {"AddPayout", none,
       [](Peer& p) { p.serverProxy_.NotifyAddPayout(p.client_, Peer::kReliable, MakePayout(9)); },
       [](Peer& p) { return p.Data().GetPayoutData(0)->PayoutNumber() == 9; }},
      {"Bettings", none,
       [](Peer& p) {
         p.serverProxy_.NotifyBettings(p.client_, Peer::kReliable, {Betting{0, {4}, 100}});
       },
       [](Peer& p) { return p.Data().UserBettingDataCount() == 1; }},
      {"FriendChangeOnLine", [](Peer& p) { p.Data().SetFriendList({MakeFriend(3)}); },
       [](Peer& p) { p.serverProxy_.NotifyFriendChangeOnLine(p.client_, Peer::kReliable, 3, true); },
       [](Peer& p) { return p.Data().GetFriendDataIndex(0)->OnLine(); }},
      {"FriendAcceptAlert", none,
       [](Peer& p) { p.serverProxy_.NotifyFriendAcceptAlert(p.client_, Peer::kReliable, MakeFriend(6)); },
       [](Peer& p) { return HasEntry(p.Data().IFriendDataList_().FriendDatas(), 6); }},
      {"FriendReqChangeOnLine", [](Peer& p) { p.Data().SetFriendRequestList({MakeFriend(31)}); },
       [](Peer& p) { p.serverProxy_.NotifyFriendReqChangeOnLine(p.client_, Peer::kReliable, 31, true); },
       [](Peer& p) { return p.Data().GetFriendRequestDataIndex(0)->OnLine(); }},
      {"FriendDeleteAlert", [](Peer& p) { p.Data().SetFriendList({MakeFriend(3)}); },
       [](Peer& p) { p.serverProxy_.NotifyFriendDeleteAlert(p.client_, Peer::kReliable, 3); },
       [](Peer& p) { return !HasEntry(p.Data().IFriendDataList_().FriendDatas(), 3); }},
      {"FinishRacing", none,
       [](Peer& p) {
         p.serverProxy_.NotifyFinishRacing(p.client_, Peer::kReliable, 1, {3, 1, 2});
       },
       always},
      {"SystemChecking", none,
       [](Peer& p) { p.serverProxy_.NotifySystemChecking(p.client_, Peer::kReliable); }, always},
      // Nobody waits for the unsubscription: its reply must not end another request's wait.
      {"UnsubscribeStadium", none,
       [](Peer& p) { p.serverProxy_.NotifyUnsubscribeStadium(p.client_, Peer::kReliable); }, always},
  };
  for (const PushCase& row : pushes) {
    SCOPED_TRACE(row.name);
    row.prepare(*this);
    // The request stays unanswered, as the scripted server sends only what a test tells it to. The
    // code is therefore None until something else changes it.
    Network().OnRequestGetMails();
    row.send(*this);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::None);
    // Shows that the push was really dealt with. Without this, a code still at None could also
    // mean that nothing had arrived.
    EXPECT_TRUE(row.applied(*this));
  }
}

// Unsubscribing is sent without waiting for an answer, so it must not set the code to pending as
// other requests do.
TEST_F(ClientResultCodeTest, UnsubscriptionKeepsOutOfTheSharedCode) {
  Connect();
  Network().OnRequestGetMails();
  serverProxy_.NotifyGetMails(client_, kReliable, 0, {});
  // A finished request leaves OK behind. Had the unsubscription started a wait, the code would go
  // back to None.
  ASSERT_EQ(AwaitCode(), ErrorCode::OK);
  Network().OnRequestUnsubscribeStadium();
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::OK);
  // The code does not tell whether the unsubscription was sent, so the server's list of received
  // requests is watched instead. The test for an empty list comes first because back() needs an
  // element.
  ASSERT_TRUE(RunUntil([&] {
    return !serverStub_.requests.empty() &&
           serverStub_.requests.back() == C2S::Common::RequestUnsubscribeStadium;
  }));
}

// A request that cannot leave will get no reply, so the call itself has to store the error.
// Otherwise the code would stay pending and whoever waits for it would wait forever.
TEST_F(ClientResultCodeTest, RequestThatCannotBeSentEndsWithAnError) {
  // Never connected: nothing can leave.
  Network().OnRequestGetMails();
  // Read straight after the call, with no frames run in between.
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::UNKNOWN_ERR);
  Network().OnRequestBet(1, 1, 0, 3, 0, 100);
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::UNKNOWN_ERR);
}

// A broken reply and a broken push are treated differently. Somebody waits for the reply, so its
// wait must end with an error; nobody waits for the push, so it is dropped and the code stays as
// it is.
TEST_F(ClientResultCodeTest, MalformedReplyEndsItsRequestWithAnErrorAndAMalformedPushChangesNothing) {
  Connect();
  // A mail list that claims three mails and carries none.
  platform::net::Message reply;
  // Written by hand, since the proxy takes whole values and could not send a list cut short. The
  // id comes first and the fields follow in the order they are read.
  reply.WriteRmiID(S2C::Common::NotifyGetMails);
  // Error 0 says success, so the UNKNOWN_ERR below can only come from the failed reading of the
  // list.
  reply.Write(int32_t{0});
  reply.WriteScalar(3);
  const platform::net::HostID to[] = {client_};
  Network().OnRequestGetMails();
  ASSERT_TRUE(server_.Send(to, kReliable, reply, S2C::Common::NotifyGetMails));
  EXPECT_EQ(AwaitCode(), ErrorCode::UNKNOWN_ERR);
  EXPECT_EQ(Data().MailListCount(), 0);

  platform::net::Message push;
  push.WriteRmiID(S2C::Common::NotifyAddMail);
  // The mail number is whole and can be read; the message breaks at the title after it.
  push.Write(int64_t{9});
  push.WriteScalar(3);  // a title of an odd number of UTF-16 bytes
  // Pending again, so that a code written by the broken push would show.
  Network().OnRequestGetMails();
  ASSERT_TRUE(server_.Send(to, kReliable, push, S2C::Common::NotifyAddMail));
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Network().NetworkErrorCode(), ErrorCode::None);
  // The number 9 could be read, but a mail read only in part must not reach the list.
  EXPECT_EQ(Data().MailListCount(), 0);
}

}  // namespace
