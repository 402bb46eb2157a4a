// The request operations: each resets the shared code, keeps what its reply needs, then sends.
#include "online/client/NetworkManager.h"
#include "online/signin/PlatformServices.h"

namespace {

using platform::net::kHostIDServer;
using platform::net::SendOption;

// Sends the client's requests to the server through the C2S proxy. BeginRequest marks the shared
// code as pending and refuses once the client is gone; Sent then turns a failed send into an
// error, so a poller is not left waiting. Values that the reply will not repeat are saved between
// these two steps, after the refusal check and before the send. Since one code serves these
// requests, a caller should see its answer before starting another, or the reply to the first can
// be taken for that of the second. kOption is the delivery option they share, apart from the
// server time request.
constexpr const SendOption& kOption = SendOption::Reliable;

}  // namespace

void NetworkManager::OnRequestCheckVersion(int32_t version) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestCheckVersion(kHostIDServer, kOption, version));
}

// The platform enum is narrowed to int16_t, the type the call sends, so its values must fit in 16
// bits. Unlike OnRequestSignin, nothing is saved, because the logon reply does not use the id.
void NetworkManager::OnRequestLogon(const std::string& id, PlatformType platform) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestLogon(kHostIDServer, kOption, id, static_cast<int16_t>(platform)));
}

void NetworkManager::OnRequestAgreeTerms() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestAgreeTerms(kHostIDServer, kOption));
}

void NetworkManager::OnRequestNickName(const std::string& nickname) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestSetNickname(kHostIDServer, kOption, nickname));
}

void NetworkManager::OnRequestGetServerTime() {
  if (!BeginRequest()) return;
  // Uses SecureReliable in place of the shared kOption; keep the difference when editing these
  // similar calls.
  Sent(_c2sProxy->RequestGetServerTime(kHostIDServer, SendOption::SecureReliable));
}

void NetworkManager::OnRequestStadiumStates() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestGetStadiumStates(kHostIDServer, kOption));
}

void NetworkManager::OnRequestPayoutList() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestPayoutList(kHostIDServer, kOption));
}

void NetworkManager::OnRequestGetMails() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestGetMails(kHostIDServer, kOption));
}

void NetworkManager::OnRequestFriendList() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendList(kHostIDServer, kOption));
}

void NetworkManager::OnRequestFriendRequestList() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendRequestList(kHostIDServer, kOption));
}

void NetworkManager::OnRequestSignin(const std::string& id, PlatformType platform) {
  if (!BeginRequest()) return;
  // Saved for OnNotifySigninDelegate, which stores this pair as the player's sign-in if the
  // account gets linked. Sitting after BeginRequest, the assignment leaves the earlier pair intact
  // when the request is refused.
  _signinID = id;
  _signPlatform = platform;
  Sent(_c2sProxy->RequestSignin(kHostIDServer, kOption, id, static_cast<int16_t>(platform)));
}

void NetworkManager::OnRequestAbandon() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestAbandon(kHostIDServer, kOption));
}

void NetworkManager::OnRequestGetStadium(int16_t stadiumIndex) {
  if (!BeginRequest()) return;
  // Entering a stadium needs two answers, this one and the subscription. Clearing the flag before
  // sending keeps an answer from an earlier visit from counting towards the new one.
  _isGetStadium = false;
  Sent(_c2sProxy->RequestGetStadium(kHostIDServer, kOption, stadiumIndex));
}

void NetworkManager::OnRequestSubscribeStadium(int16_t stadiumIndex) {
  if (!BeginRequest()) return;
  // Clears its own half of the pair and leaves _isGetStadium alone, so sending this request does
  // not discard a stadium answer that is already in.
  _isSubscribeStadium = false;
  Sent(_c2sProxy->RequestSubscribeStadium(kHostIDServer, kOption, stadiumIndex));
}

// Without BeginRequest, it must check the proxy itself, and the result of the send is ignored.
void NetworkManager::OnRequestUnsubscribeStadium() {
  // Sent when the paddock closes, with nobody waiting for its reply: it keeps out of the shared code
  // so that it never disturbs, nor is mistaken for, the answer of another request.
  if (_c2sProxy) _c2sProxy->RequestUnsubscribeStadium(kHostIDServer, kOption);
}

void NetworkManager::OnRequestGetReplay(int16_t stadiumIndex) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestGetReplay(kHostIDServer, kOption, stadiumIndex));
}

// Builds the bet in the _betting member and sends that same object. The reply brings back an error
// number and no bet, so the details stay available in the members.
void NetworkManager::OnRequestBet(int16_t stadiumIndex, uint64_t bettingID, int16_t bettingType,
                                  int16_t firstLaneNumber, int16_t secondLaneNumber, int64_t bettingGold) {
  if (!BeginRequest()) return;
  // Kept on the client; the ID is not among the values sent.
  _bettingID = bettingID;
  // The member is reused from bet to bet, so old lanes must go first. After a bet on lanes 3 and
  // 5, a single-lane bet on 2 (second lane 0) would otherwise send 3, 5, 2 instead of just 2.
  _betting.laneNos_.clear();
  _betting.type_ = bettingType;
  _betting.laneNos_.push_back(firstLaneNumber);
  // Win and Show carry one lane, Quinella and Exacta two.
  if (secondLaneNumber != 0) _betting.laneNos_.push_back(secondLaneNumber);
  _betting.bet_ = bettingGold;
  Sent(_c2sProxy->RequestBet(kHostIDServer, kOption, stadiumIndex, _betting));
}

void NetworkManager::OnRequestReceiveMail(int64_t mailNumber) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestReceiveMail(kHostIDServer, kOption, mailNumber));
}

void NetworkManager::OnRequestReceiveAllMails() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestReceiveAllMails(kHostIDServer, kOption));
}

void NetworkManager::OnRequestRemoveMail(int64_t mailNumber) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestRemoveMail(kHostIDServer, kOption, mailNumber));
}

void NetworkManager::OnRequestReceivePayout(int64_t payoutNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestReceivePayout(kHostIDServer, kOption, payoutNo));
}

void NetworkManager::OnRequestReceiveAllPayout() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestReceiveAllPayout(kHostIDServer, kOption));
}

void NetworkManager::OnRequestRemovePayout(int64_t payoutNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestRemovePayout(kHostIDServer, kOption, payoutNo));
}

void NetworkManager::OnRequestBuyProduct(int32_t productIndex) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestBuyProduct(kHostIDServer, kOption, productIndex));
}

void NetworkManager::OnRequestRechargeCoinPeriodically() {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestRechargeCoinPeriodically(kHostIDServer, kOption));
}

// First step of a store purchase. The product is not sent; it is saved so that the payload reply
// can start the purchase for it.
void NetworkManager::OnRequestPayload(const std::string& productID) {
  if (!BeginRequest()) return;
  _productID = productID;
  Sent(_c2sProxy->RequestPayload(kHostIDServer, kOption));
}

// Reports a store purchase to the server, with its token and the app's package identifier.
void NetworkManager::OnRequestTransact(const std::string& productID, const std::string& token) {
  if (!BeginRequest()) return;
  // Set again here, so the later confirmation names the product of this transaction even if the
  // last payload request was for a different one.
  _productID = productID;
  const std::string& packageName = PlatformServices::App().PackageIdentifier();
  Sent(_c2sProxy->RequestTransact(kHostIDServer, kOption, packageName, productID, token));
}

void NetworkManager::OnRequestSearchFriend(const std::string& nickName) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestSearchFriend(kHostIDServer, kOption, nickName));
}

void NetworkManager::OnRequestFriendRequest(int64_t targetUserNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendRequest(kHostIDServer, kOption, targetUserNo));
}

void NetworkManager::OnRequestFriendRequestAccept(int64_t targetUserNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendRequestAccept(kHostIDServer, kOption, targetUserNo));
}

void NetworkManager::OnRequestFriendRequestDelete(int64_t targetUserNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendRequestDelete(kHostIDServer, kOption, targetUserNo));
}

void NetworkManager::OnRequestFriendDelete(int64_t targetUserNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendDelete(kHostIDServer, kOption, targetUserNo));
}

void NetworkManager::OnRequestFriendDetail(int64_t targetUserNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestFriendDetail(kHostIDServer, kOption, targetUserNo));
}

// Takes a user number just like OnRequestFriendDetail, but its reply is stored as the player's own
// detail, so it is meant for the player's own number.
void NetworkManager::OnRequestMyDetail(int64_t userNo) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestMyDetail(kHostIDServer, kOption, userNo));
}

void NetworkManager::OnRequestSetFace(int8_t faceIndex) {
  if (!BeginRequest()) return;
  Sent(_c2sProxy->RequestSetFace(kHostIDServer, kOption, faceIndex));
}
