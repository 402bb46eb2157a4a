// Handlers of the account, sign-in, mail, payout, store and friend replies and pushes.
#include "core/data/GameDataManager.h"
#include "online/client/IStorePurchaser.h"
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformManager.h"
#include "platform/engine/Engine.h"

namespace {

// Applies server replies and pushes to the client's local data. A reply that carries an error
// number first passes through StoreReplyCode, which fills the shared code its requester is
// polling; handlers with data to apply return false on a non-zero number, before touching that
// data. Pushes such as a new mail or a friend's online change have no requester, so they update
// GameDataManager and leave the shared code alone. Sign-in and store replies also rely on members
// saved by the matching request, because those replies do not repeat the account or product they
// answer. Data() gives the handlers their access to the GameDataManager singleton.
GameDataManager& Data() {
  return *GameDataManager::Instance();
}

}  // namespace

// Logging on brings the user record, number and face in one reply, so they are handed over
// together and a refused logon leaves the earlier user data as it was.
bool NetworkManager::OnNotifyLogonDelegate(HostID, const Context&, int32_t error, const User& user,
                                           int64_t userNo, int8_t faceIndex) {
  if (!StoreReplyCode(error)) return false;
  Data().SetUserData(user, userNo, faceIndex);
  return true;
}

// There is nothing to apply here, so the stored code is the whole result. The return value stays
// true for a refusal too; a poller learns of it from NetworkErrorCode.
bool NetworkManager::OnNotifyAgreeTermsDelegate(HostID, const Context&, int32_t error) {
  StoreReplyCode(error);
  return true;
}

// The reply does not repeat the nickname and none is applied here; as with the terms, acceptance
// or refusal reaches the caller through the stored code alone.
bool NetworkManager::OnNotifySetNickNameDelegate(HostID, const Context&, int32_t error) {
  StoreReplyCode(error);
  return true;
}

// The reply does not say which account it is about. It relies on _signinID and _signPlatform,
// which OnRequestSignin saved before sending.
bool NetworkManager::OnNotifySigninDelegate(HostID, const Context&, int32_t error, bool abandonable) {
  if (!StoreReplyCode(error)) return false;
  // Not abandonable: the platform account is now linked to this game account, so it becomes the
  // saved sign-in. Abandonable: it already has a game account of its own, which the player may take.
  if (!abandonable) Data().SetUserID(_signinID, _signPlatform);
  // Runs for both outcomes, so a poller that sees success can read from the game data whether the
  // account may be taken over.
  Data().SetSigninData(abandonable);
  return true;
}

// Completes the switch to the platform account's own game account: save the new sign-in, drop the
// connection, then return to the title. The saved sign-in has to change before the title loads,
// since the title logs on with it. On an error none of this happens and the session goes on.
bool NetworkManager::OnNotifyAbandonDelegate(HostID, const Context&, int32_t error) {
  if (!StoreReplyCode(error)) return false;
  // The identity is taken from PlatformManager here, not from the _signinID kept by the sign-in
  // request.
  const PlatformInfomation& account = PlatformManager::PlatformInfo();
  Data().SetUserID(account.ID(), account.Platform());
  // Closes the session that belonged to the previous account before the title starts a new one.
  Disconnect();
  // The title logs on again with the saved sign-in.
  // "Title" is built in, so the load cannot miss.
  if (platform::Engine* engine = platform::Engine::TryCurrent())
    static_cast<void>(engine->LoadScene("Title"));
  return true;
}

// A push, not an answer: storing a code here would end the wait of whatever unrelated request is
// pending.
bool NetworkManager::OnNotifyAddMailDelegate(HostID, const Context&, const Mail& mail) {
  Data().AddMailData(mail);
  return true;
}

bool NetworkManager::OnNotifyGetMailsDelegate(HostID, const Context&, int32_t error,
                                              const std::vector<Mail>& mails) {
  if (!StoreReplyCode(error)) return false;
  Data().SetMailData(mails);
  return true;
}

// The reply names the mail itself, so the request has no need to remember its number.
bool NetworkManager::OnNotifyReceiveMailDelegate(HostID, const Context&, int32_t error, int64_t mailNo) {
  if (!StoreReplyCode(error)) return false;
  Data().ReceiveMailData(mailNo);
  return true;
}

bool NetworkManager::OnNotifyReceiveAllMailsDelegate(HostID, const Context&, int32_t error) {
  if (!StoreReplyCode(error)) return false;
  Data().ReceiveAllMail();
  return true;
}

bool NetworkManager::OnNotifyRemoveMailDelegate(HostID, const Context&, int32_t error, int64_t mailNo) {
  if (!StoreReplyCode(error)) return false;
  Data().Removemail(mailNo);
  return true;
}

// The product number is left unnamed because it is not used; the three amounts in the reply are
// what gets applied.
bool NetworkManager::OnNotifyBuyProductDelegate(HostID, const Context&, int32_t error, int32_t, int32_t dia,
                                                int64_t gold, int32_t mileage) {
  if (!StoreReplyCode(error)) return false;
  Data().SetBuyProduct(dia, gold, mileage);
  return true;
}

// Both the gold and the next recharge time come from the server's reply, so the client computes
// neither.
bool NetworkManager::OnNotifyRechargeCoinPeriodicallyDelegate(HostID, const Context&, int32_t error,
                                                              int64_t gold, double nextRechargeTime) {
  if (!StoreReplyCode(error)) return false;
  Data().SetRechargeCoin(gold, nextRechargeTime);
  return true;
}

// Second step of a store purchase. The payload arrives without a product, so it is paired with the
// _productID saved by OnRequestPayload. With no purchaser set, the reply still counts as handled
// and no purchase starts.
bool NetworkManager::OnNotifyPayloadDelegate(HostID, const Context&, int32_t error,
                                             const std::string& payload) {
  if (!StoreReplyCode(error)) return false;
  if (_purchaser != nullptr) _purchaser->BuyProductID(_productID, payload);
  return true;
}

// Last step of a store purchase. An error returns before ConfirmPendingPurchase, so a transaction
// the server refused is not confirmed to the store.
bool NetworkManager::OnNotifyTransactDelegate(HostID, const Context&, int32_t error, int32_t dia,
                                              int32_t mileage) {
  if (!StoreReplyCode(error)) return false;
  Data().SetPayment(dia, mileage);
  // Confirmed after the balances are applied, using the product that OnRequestTransact saved.
  if (_purchaser != nullptr) _purchaser->ConfirmPendingPurchase(_productID);
  return true;
}

bool NetworkManager::OnNotifyPayoutListDelegate(HostID, const Context&, int32_t error,
                                                const std::vector<PayOut>& payoutList) {
  if (!StoreReplyCode(error)) return false;
  Data().SetPayoutData(payoutList);
  return true;
}

bool NetworkManager::OnNotifyReceivePayoutDelegate(HostID, const Context&, int32_t error, int64_t payoutNo) {
  if (!StoreReplyCode(error)) return false;
  Data().ReceivePayoutData(payoutNo);
  return true;
}

bool NetworkManager::OnNotifyReceiveAllPayoutDelegate(HostID, const Context&, int32_t error) {
  if (!StoreReplyCode(error)) return false;
  Data().ReceiveAllPayout();
  return true;
}

bool NetworkManager::OnNotifyRemovePayoutDelegate(HostID, const Context&, int32_t error, int64_t payoutNo) {
  if (!StoreReplyCode(error)) return false;
  Data().RemovePayout(payoutNo);
  return true;
}

// Pushed by the server, so the shared code stays untouched, as for a pushed mail.
bool NetworkManager::OnNotifyAddPayoutDelegate(HostID, const Context&, const PayOut& payout) {
  Data().AddPayoutData(payout);
  return true;
}

bool NetworkManager::OnNotifyCheckVersionDelegate(HostID, const Context&, bool isCurrentVersion) {
  // This reply has no error number, so its arrival alone counts as success. An outdated client
  // therefore also ends with OK, and the caller must read the version flag from the game data to
  // tell the two apart.
  _networkErrorCode = ErrorCode::OK;
  Data().SetVersionData(isCurrentVersion);
  return true;
}

// Acknowledges the notice without changing any state; a request that is pending stays pending.
bool NetworkManager::OnNotifySystemCheckingDelegate(HostID, const Context&) {
  return true;
}

bool NetworkManager::OnNotifyFriendListDelegate(HostID, const Context&, int32_t error,
                                                const std::vector<FriendInfomation>& friends) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendList(friends);
  return true;
}

bool NetworkManager::OnNotifyFriendRequestListDelegate(HostID, const Context&, int32_t error,
                                                       const std::vector<FriendInfomation>& friends) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendRequestList(friends);
  return true;
}

// The reply carries no user, so SetFriendRequest has to work from what GameDataManager already
// holds.
bool NetworkManager::OnNotifyFriendRequestDelegate(HostID, const Context&, int32_t error) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendRequest();
  return true;
}

// The reply tells whether the new friend is online but not who it is. This calls the bool overload
// of AddFriendList, unlike the accept alert, which passes a full friend record.
bool NetworkManager::OnNotifyFriendRequestAcceptDelegate(HostID, const Context&, int32_t error,
                                                         bool friendOnline) {
  if (!StoreReplyCode(error)) return false;
  Data().AddFriendList(friendOnline);
  return true;
}

bool NetworkManager::OnNotifySearchFriendDelegate(HostID, const Context&, int32_t error,
                                                  const FriendInfomation& friendInfo) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendSearch(friendInfo);
  return true;
}

bool NetworkManager::OnNotifyFriendDeleteDelegate(HostID, const Context&, int32_t error,
                                                  int64_t targetUserNo) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendDelete(targetUserNo);
  return true;
}

bool NetworkManager::OnNotifyFriendRequestDeleteDelegate(HostID, const Context&, int32_t error,
                                                         int64_t targetUserNo) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendRequestDelete(targetUserNo);
  return true;
}

// The online pushes come in two kinds: this one updates the friend list, while
// OnNotifyFriendReqChangeOnLineDelegate updates the pending requests.
bool NetworkManager::OnNotifyFriendChangeOnLineDelegate(HostID, const Context&, int64_t friendNo,
                                                        bool online) {
  Data().SetFriendOnLine(friendNo, online);
  return true;
}

bool NetworkManager::OnNotifyFriendRequestAlertDelegate(HostID, const Context&,
                                                        const FriendInfomation& friendInfo) {
  Data().AddFriendRequestList(friendInfo);
  return true;
}

// The other player accepted, so no local request is waiting; the push brings the whole record
// needed for the friend list.
bool NetworkManager::OnNotifyFriendAcceptAlertDelegate(HostID, const Context&,
                                                       const FriendInfomation& friendInfo) {
  Data().AddFriendList(friendInfo);
  return true;
}

bool NetworkManager::OnNotifyFriendReqChangeOnLineDelegate(HostID, const Context&, int64_t friendNo,
                                                           bool online) {
  Data().SetFriendRequestOnLine(friendNo, online);
  return true;
}

bool NetworkManager::OnNotifyFriendDetailDelegate(HostID, const Context&, int32_t error,
                                                  const FriendDetail& detailInfo) {
  if (!StoreReplyCode(error)) return false;
  Data().SetFriendDetail(detailInfo);
  return true;
}

// Mirrors a deletion made by the other side. The deletion this player asked for arrives through
// OnNotifyFriendDeleteDelegate, with an error number.
bool NetworkManager::OnNotifyFriendDeleteAlertDelegate(HostID, const Context&, int64_t userNo) {
  Data().DeleteFriendList(userNo);
  return true;
}

// Uses the same record type as a friend's detail but stores it as the player's own, so the two
// handlers are not interchangeable.
bool NetworkManager::OnNotifyMyDetailDelegate(HostID, const Context&, int32_t error,
                                              const FriendDetail& myInfo) {
  if (!StoreReplyCode(error)) return false;
  Data().SetUserDetail(myInfo);
  return true;
}

// The face index comes back in the reply, so the portrait changes once the server has accepted it,
// not when the request is sent.
bool NetworkManager::OnNotifySetFaceDelegate(HostID, const Context&, int32_t error, int8_t faceIndex) {
  if (!StoreReplyCode(error)) return false;
  Data().SetUserPortrait(faceIndex);
  return true;
}
