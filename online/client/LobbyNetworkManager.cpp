/*
 * Turns lobby requests into calls on the game-server client and shows the busy indicator while
 * they wait. A single request goes through BeginSingleRequest, which sets _isRequest, and Update
 * then polls the client's shared result code. Because there is one flag and one code, the design
 * rests on one wait at a time. Removals leave the flag alone and await each reply inside
 * RemoveRoutine. Account linking first waits for an outside sign-in and becomes a single request
 * only in SendSignin.
 */
#include "online/client/LobbyNetworkManager.h"

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "online/client/NetworkManager.h"
#include "online/client/SingleRequest.h"
#include "online/signin/PlatformManager.h"
#include "online/signin/VelkoNetworkManager.h"
#include "platform/engine/GameObject.h"

void LobbyNetworkManager::Awake() {
  _lobbyManager = GetGameObject().GetComponent<ILobbyManager>();
  _indicator.Make(_indicatorRoot.Get());
  _indicator.Hide();
}

ILobbyManager* LobbyNetworkManager::Manager() {
  if (_lobbyManager == nullptr) _lobbyManager = GetGameObject().GetComponent<ILobbyManager>();
  return _lobbyManager;
}

void LobbyNetworkManager::ReportError(ErrorCode code) {
  if (ILobbyManager* manager = Manager()) manager->SetErrorMessage(code);
}

void LobbyNetworkManager::Update() {
  // RemoveRoutine does not set _isRequest, so this poll leaves the replies to removals for the
  // routine to take.
  PollSingleRequest(_isRequest, _indicator, [this](ErrorCode code) { ReportError(code); });
}

bool LobbyNetworkManager::BeginSingleRequest() {
  // Tested before anything is shown: without a client no reply would come to take the indicator
  // down again.
  if (NetworkManager::Instance() == nullptr) return false;
  // The caller sends right after this returns, within the same call, so Update cannot run in
  // between and take the previous request's code for the new one's.
  _isRequest = true;
  _indicator.Show();
  return true;
}

void LobbyNetworkManager::OnLobbyRequestGetStadium(int16_t stadiumIndex) {
  if (!BeginSingleRequest()) return;
  // Both go at once under one wait; the paddock loads when both answers are in.
  NetworkManager::Instance()->OnRequestGetStadium(stadiumIndex);
  NetworkManager::Instance()->OnRequestSubscribeStadium(stadiumIndex);
}

void LobbyNetworkManager::OnLobbyRequestReceivePayout(int64_t payoutNumber) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestReceivePayout(payoutNumber);
}

void LobbyNetworkManager::OnLobbyRequestReceiveAllPayout() {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestReceiveAllPayout();
}

void LobbyNetworkManager::OnLobbyRequestRemovePayout(const std::vector<int64_t>& payoutNumber) {
  _indicator.Show();
  StartCoroutine(RemoveRoutine(payoutNumber, Removal::Payout));
}

void LobbyNetworkManager::OnLobbyRequestReceiveMail(int64_t mailNumber) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestReceiveMail(mailNumber);
}

void LobbyNetworkManager::OnLobbyRequestReceiveAllMails() {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestReceiveAllMails();
}

void LobbyNetworkManager::OnLobbyRequestRemoveMail(const std::vector<int64_t>& mailNumber) {
  _indicator.Show();
  StartCoroutine(RemoveRoutine(mailNumber, Removal::Mail));
}

// The numbers are taken by value because the routine goes on after its caller has returned; a
// reference to the caller's list could dangle after the first co_await.
platform::Routine LobbyNetworkManager::RemoveRoutine(std::vector<int64_t> numbers, Removal removal) {
  for (const int64_t number : numbers) {
    NetworkManager* network = NetworkManager::Instance();
    if (network == nullptr) co_return;
    if (removal == Removal::Mail) {
      network->OnRequestRemoveMail(number);
    } else {
      network->OnRequestRemovePayout(number);
    }
    // The client keeps one result code for all requests, so the next removal may go out only after
    // this reply has been taken.
    co_await WaitForReply();
    const ErrorCode code = TakeReply([this](ErrorCode failure) { ReportError(failure); });
    if (code == ErrorCode::None) co_return;  // the game-server client is gone
    // With 7, 8 and 9 to remove and a failure on 8, 7 stays removed, 9 is not sent, and the code
    // below still redraws the page without 7. An empty list goes straight to that redraw.
    if (code != ErrorCode::OK) break;        // the remaining numbers are not sent
  }
  // Each removal took its entry without a redraw; the page is redrawn once here.
  GameDataManager& data = *GameDataManager::Instance();
  if (removal == Removal::Mail) {
    data.RemoveMailRefresh();
  } else {
    data.RemovePayoutRefresh();
  }
  _indicator.Hide();
}

void LobbyNetworkManager::OnLobbyRequestBuyProduct(int32_t productIndex) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestBuyProduct(productIndex);
}

void LobbyNetworkManager::OnLobbyRequestRechargeCoinPeriodically() {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestRechargeCoinPeriodically();
}

void LobbyNetworkManager::OnLobbyRequestPayload(const std::string& productID) {
  // This wait covers the payload reply only; that reply is what starts the purchase in the store.
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestPayload(productID);
}

void LobbyNetworkManager::OnLobbySignin(PlatformType platform) {
  // Shown before any game-server request exists, to cover the outside sign-in as well. The
  // callbacks therefore have to hide it themselves or go on to SendSignin, after which Update
  // takes over.
  _indicator.Show();
  switch (platform) {
    case PlatformType::Google:
    case PlatformType::Facebook:
      // The callback captures this and may come much later, so the component's alive token goes
      // with it.
      PlatformManager::SignIn(
          platform, [this] { RequestSign(); }, AliveToken());
      break;
    case PlatformType::Velko:
      // The login or register form that called this starts the web-account request itself.
      if (VelkoNetworkManager* velko = VelkoNetworkManager::Instance()) {
        velko->SignIn([this] { RequestVelkoSign(); }, AliveToken());
      }
      break;
    case PlatformType::Guest:
      _indicator.Hide();  // a guest account links to nothing
      break;
  }
}

void LobbyNetworkManager::RequestSign() {
  if (PlatformManager::LoginState() != PlatformLoginType::OK) {
    _indicator.Hide();  // cancelled or failed: nothing goes to the game server
    return;
  }
  SendSignin();
}

void LobbyNetworkManager::RequestVelkoSign() {
  VelkoNetworkManager* velko = VelkoNetworkManager::Instance();
  if (velko == nullptr || velko->LoginState() != VelkoLoginEnum::OK) {
    _indicator.Hide();
    return;
  }
  // A login state of OK can still carry an error number. One above 0 belongs to the web account
  // and not to ErrorCode, so it goes to SetVelkoErrorMessage instead of ReportError.
  if (velko->ErrorCode() > 0) {
    _indicator.Hide();
    if (ILobbyManager* manager = Manager()) manager->SetVelkoErrorMessage(velko->ErrorCode());
    return;
  }
  SendSignin();
}

void LobbyNetworkManager::SendSignin() {
  if (!BeginSingleRequest()) {
    // Unlike in the other requests, the indicator is already up here, since OnLobbySignin showed
    // it, so a refusal has to hide it.
    _indicator.Hide();
    return;
  }
  // The sign-in that just ended left its account here, the web account's too.
  const PlatformInfomation& account = PlatformManager::PlatformInfo();
  NetworkManager::Instance()->OnRequestSignin(account.ID(), account.Platform());
}

void LobbyNetworkManager::OnLobbyRequestAbandon() {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestAbandon();
}

void LobbyNetworkManager::OnLobbyRequestGetMails() {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestGetMails();
}

void LobbyNetworkManager::OnLobbyRequestSearchFriend(const std::string& nickName) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestSearchFriend(nickName);
}

void LobbyNetworkManager::OnLobbyRequestRequestFriend(int64_t userNo) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestFriendRequest(userNo);
}

void LobbyNetworkManager::OnLobbyRequestFriendDetail(int64_t userNo) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestFriendDetail(userNo);
}

void LobbyNetworkManager::OnLobbyRequestFriendRequestAccept(int64_t userNo) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestFriendRequestAccept(userNo);
}

void LobbyNetworkManager::OnLobbyRequestFriendRequestDelete(int64_t userNo) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestFriendRequestDelete(userNo);
}

void LobbyNetworkManager::OnLobbyRequestFriendDelete(int64_t userNo) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestFriendDelete(userNo);
}

void LobbyNetworkManager::OnLobbyRequestMyDetail(int64_t userNo) {
  // The reply's own handling opens no popup here; the top bar does that when the detail data
  // notifies it.
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestMyDetail(userNo);
}

void LobbyNetworkManager::OnLobbyRequestSetFace(int8_t faceIndex) {
  if (BeginSingleRequest()) NetworkManager::Instance()->OnRequestSetFace(faceIndex);
}
