// Creation, the connection, the per-frame pump and the shared result code.
#include "online/client/NetworkManager.h"

#include <fmt/format.h>

#include "core/data/GameDataManager.h"
#include "platform/engine/Log.h"
#include "platform/text/Guid.h"

namespace {

// The shared format of the client's log callbacks and of the leave notice: the comment first, then
// the error type's name in brackets, after the "network: " prefix.
void LogNet(platform::LogLevel level, const platform::net::ErrorInfo& info) {
  platform::Log(level, fmt::format("network: {} ({})", info.comment, platform::net::ToString(info.type)));
}

// True for the messages the server sends on its own, which answer no request. OnReplyDropped
// relies on this list: a new push left out of it falls to the default, counts as a reply, and a
// malformed copy would then end the waiting request with an error.
bool IsPush(platform::net::RmiID rmiID) {
  switch (rmiID) {
    case S2C::Common::NotifyAccounts:
    case S2C::Common::NotifyBettings:
    case S2C::Common::NotifyStadiumState:
    case S2C::Common::NotifyFinishRacing:
    case S2C::Common::NotifyAddMail:
    case S2C::Common::NotifyAddPayout:
    case S2C::Common::NotifySystemChecking:
    case S2C::Common::NotifyFriendChangeOnLine:
    case S2C::Common::NotifyFriendRequestAlert:
    case S2C::Common::NotifyFriendAcceptAlert:
    case S2C::Common::NotifyFriendReqChangeOnLine:
    case S2C::Common::NotifyFriendDeleteAlert:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Builds the client first, then the protocol objects, since each is attached to the client by
// reference. The callbacks capture this object, so it must not move or go away while the client
// can still call them.
NetworkManager::NetworkManager() {
  _netClient = std::make_unique<platform::net::Client>();
  _netClient->OnJoinServerComplete = [this](const platform::net::ErrorInfo& info) {
    OnJoinServerComplete(info);
  };
  _netClient->OnLeaveServer = [this](const platform::net::ErrorInfo& info) { OnLeaveServer(info); };
  // The client's comments name what happened (a kind, an RMI ID, a reason), never a token or a body.
  _netClient->OnError = [](const platform::net::ErrorInfo& info) { LogNet(platform::LogLevel::Error, info); };
  _netClient->OnWarning = [](const platform::net::ErrorInfo& info) {
    LogNet(platform::LogLevel::Warning, info);
  };
  _netClient->OnInformation = [](const platform::net::ErrorInfo& info) {
    LogNet(platform::LogLevel::Info, info);
  };
  // A failed handler is only logged here; the shared result code is left as it was.
  _netClient->OnException = [](const std::exception& e) {
    platform::Log(platform::LogLevel::Error, fmt::format("network: a handler failed: {}", e.what()));
  };

  _s2cProxy = std::make_unique<S2C::Proxy>();
  _netClient->AttachProxy(*_s2cProxy);
  _s2cStub = std::make_unique<CheckedS2CStub>();
  _netClient->AttachStub(*_s2cStub);
  // Needs the stub created just above. Together with the marks set in Bind, it lets a lost reply
  // end its request instead of leaving the caller waiting.
  _s2cStub->OnDropped = [this](platform::net::RmiID rmiID) { OnReplyDropped(rmiID); };
  BindHandlers();

  // The server's halves of the protocol: attached, never used; requests from the server are dropped.
  _c2sProxy = std::make_unique<C2S::Proxy>();
  _netClient->AttachProxy(*_c2sProxy);
  _c2sStub = std::make_unique<C2S::Stub>();
  _netClient->AttachStub(*_c2sStub);

  _betting.laneNos_.reserve(2);
}

NetworkManager::~NetworkManager() {
  // The client first, so that no protocol object outlives its endpoint attached.
  _netClient.reset();
}

// Starts a connection attempt and returns without its result. _connectErrorType holds -1 while the
// attempt is open and an ErrorType value afterwards, either from the early returns here or from
// OnJoinServerComplete. The version text must parse as a GUID; if it does not, InvalidParameters
// is stored and the present session is not touched.
void NetworkManager::ConnectedToServer(const std::string& version, const std::string& ip, int32_t port) {
  _connectErrorType = -1;
  if (!_netClient) {
    _connectErrorType = static_cast<int32_t>(platform::net::ErrorType::NotConnected);
    return;
  }
  const std::optional<platform::Guid> guid = platform::Guid::Parse(version);
  if (!guid) {
    _connectErrorType = static_cast<int32_t>(platform::net::ErrorType::InvalidParameters);
    return;
  }
  _param.protocolVersion.bytes = guid->ToByteArray();
  // Keeps the low 16 bits of the port: 7777 stays 7777, while -1 becomes 65535.
  _param.serverPort = static_cast<uint16_t>(static_cast<uint32_t>(port) & 0xFFFFu);
  _param.serverIP = ip;
  _param.enableAutoConnectionRecovery = true;
  _param.tls = _tls;
  _hasLeftServer = false;
  // A retry replaces a session still being made, so that its answer always comes through the join
  // callback.
  _netClient->Disconnect();
  _netClient->Connect(_param);
}

void NetworkManager::Disconnect() {
  if (_netClient) _netClient->Disconnect();
}

// Does nothing once OnApplicationQuit has released the client.
void NetworkManager::Update() {
  if (_netClient) _netClient->Pump();
}

// Releases the client before the proxies and stubs attached to it, the same order the destructor
// keeps. With _c2sProxy gone, BeginRequest refuses later requests, and the null checks on the
// client turn Update and Disconnect into no-ops.
void NetworkManager::OnApplicationQuit() {
  if (_netClient) _netClient->Disconnect();
  _netClient.reset();
  _s2cProxy.reset();
  _s2cStub.reset();
  _c2sProxy.reset();
  _c2sStub.reset();
  DontDestorySingleton<NetworkManager>::OnApplicationQuit();
}

// Success and failure both arrive here; either value replaces the -1 set by ConnectedToServer.
void NetworkManager::OnJoinServerComplete(const platform::net::ErrorInfo& info) {
  _connectErrorType = static_cast<int32_t>(info.type);
}

void NetworkManager::OnLeaveServer(const platform::net::ErrorInfo& info) {
  LogNet(platform::LogLevel::Warning, {info.type, info.remote, "left the server: " + info.comment});
  _hasLeftServer = true;
  // No reply can come any more: a pending request ends now, and so does entering a stadium.
  if (_networkErrorCode == ErrorCode::None) _networkErrorCode = ErrorCode::UNKNOWN_ERR;
  // These are cleared even when no request was pending, so that nothing goes on waiting for a
  // stadium after the session has ended.
  _isGetStadium = false;
  _isSubscribeStadium = false;
  if (GameDataManager* data = GameDataManager::Instance()) data->SetLeaveServer();
}

// Opens a request by setting the shared code to None, which stands for "no answer yet". Without a
// proxy the code becomes UNKNOWN_ERR at once and the result is false, so a caller must send only
// on true. There is one code for all requests: a second request begun early overwrites the state
// of the first.
bool NetworkManager::BeginRequest() {
  _networkErrorCode = _c2sProxy ? ErrorCode::None : ErrorCode::UNKNOWN_ERR;
  return _c2sProxy != nullptr;
}

// A failed send gets no reply, so the request ends here. After a successful one the code stays at
// None until a reply, a dropped reply or a disconnection changes it.
void NetworkManager::Sent(bool sent) {
  if (!sent) _networkErrorCode = ErrorCode::UNKNOWN_ERR;
}

// Turns a reply's raw number into the shared code and returns true only for 0. A reply of 0 is
// stored as it is; -5 is stored as UNKNOWN_ERR, as is any number from REPLAY_REFUSED upward.
// Without the negative check, a reply could be mistaken for the pending state and its request
// would never end.
bool NetworkManager::StoreReplyCode(int32_t error) {
  // The client's own codes never come from the server; such a reply shows the generic text.
  const bool ours = error >= static_cast<int32_t>(ErrorCode::REPLAY_REFUSED);
  _networkErrorCode = error < 0 || ours ? ErrorCode::UNKNOWN_ERR : static_cast<ErrorCode>(error);
  return error == 0;
}

void NetworkManager::OnReplyDropped(platform::net::RmiID rmiID) {
  // A malformed push changes nothing; a malformed reply ends its request with an error. The
  // unsubscription's reply never touches the shared code.
  if (IsPush(rmiID) || rmiID == S2C::Common::NotifyUnsubscribeStadium) return;
  // Set without comparing the message with the request in progress, because the shared code does
  // not record which reply is awaited.
  _networkErrorCode = ErrorCode::UNKNOWN_ERR;
}

// Wraps a member handler in a delegate that marks the delivery first. Args is deduced from the
// handler, so its parameters after the context must fit those of the delegate.
template <typename Delegate, typename... Args>
void NetworkManager::Bind(Delegate& delegate,
                          bool (NetworkManager::*handler)(HostID, const Context&, Args...)) {
  delegate = [this, handler](HostID remote, const Context& context, Args... args) {
    // Marked before the call, so a message whose handler returns false or throws still counts as
    // delivered.
    _s2cStub->MarkDelivered();
    return (this->*handler)(remote, context, args...);
  };
}

// Runs once from the constructor, after the stub exists. Each line fills its own delegate, so
// their order does not matter. A notification left unbound would never be marked as delivered.
void NetworkManager::BindHandlers() {
  S2C::Stub& stub = *_s2cStub;
  Bind(stub.NotifyGetServerTime, &NetworkManager::OnNotifyGetServerTimeDelegate);
  Bind(stub.NotifyLogon, &NetworkManager::OnNotifyLogonDelegate);
  Bind(stub.NotifyAgreeTerms, &NetworkManager::OnNotifyAgreeTermsDelegate);
  Bind(stub.NotifySetNickname, &NetworkManager::OnNotifySetNickNameDelegate);
  Bind(stub.NotifySignin, &NetworkManager::OnNotifySigninDelegate);
  Bind(stub.NotifyAbandon, &NetworkManager::OnNotifyAbandonDelegate);
  Bind(stub.NotifyGetStadiumStates, &NetworkManager::OnNotifyGetStadiumStatesDelegate);
  Bind(stub.NotifyGetStadium, &NetworkManager::OnNotifyGetStadiumDelegate);
  Bind(stub.NotifyGetReplay, &NetworkManager::OnNotifyGetReplayDelegate);
  Bind(stub.NotifySubscribeStadium, &NetworkManager::OnNotifySubscribeStadiumDelegate);
  // Bound like the others, although OnReplyDropped ignores the loss of this reply.
  Bind(stub.NotifyUnsubscribeStadium, &NetworkManager::OnNotifyUnsubscribeStadiumDelegate);
  Bind(stub.NotifyAccounts, &NetworkManager::OnNotifyAccountsDelegate);
  Bind(stub.NotifyBettings, &NetworkManager::OnNotifyBettingsDelegate);
  Bind(stub.NotifyBet, &NetworkManager::OnNotifyBetDelegate);
  Bind(stub.NotifyStadiumState, &NetworkManager::OnNotifyStadiumStateDelegate);
  Bind(stub.NotifyFinishRacing, &NetworkManager::OnNotifyFinishRacingDelegate);
  Bind(stub.NotifyAddMail, &NetworkManager::OnNotifyAddMailDelegate);
  Bind(stub.NotifyGetMails, &NetworkManager::OnNotifyGetMailsDelegate);
  Bind(stub.NotifyReceiveMail, &NetworkManager::OnNotifyReceiveMailDelegate);
  Bind(stub.NotifyReceiveAllMails, &NetworkManager::OnNotifyReceiveAllMailsDelegate);
  Bind(stub.NotifyRemoveMail, &NetworkManager::OnNotifyRemoveMailDelegate);
  Bind(stub.NotifyBuyProduct, &NetworkManager::OnNotifyBuyProductDelegate);
  Bind(stub.NotifyRechargeCoinPeriodically, &NetworkManager::OnNotifyRechargeCoinPeriodicallyDelegate);
  Bind(stub.NotifyPayload, &NetworkManager::OnNotifyPayloadDelegate);
  Bind(stub.NotifyTransact, &NetworkManager::OnNotifyTransactDelegate);
  Bind(stub.NotifyPayoutList, &NetworkManager::OnNotifyPayoutListDelegate);
  Bind(stub.NotifyReceivePayout, &NetworkManager::OnNotifyReceivePayoutDelegate);
  Bind(stub.NotifyReceiveAllPayout, &NetworkManager::OnNotifyReceiveAllPayoutDelegate);
  Bind(stub.NotifyRemovePayout, &NetworkManager::OnNotifyRemovePayoutDelegate);
  Bind(stub.NotifyAddPayout, &NetworkManager::OnNotifyAddPayoutDelegate);
  Bind(stub.NotifyCheckVersion, &NetworkManager::OnNotifyCheckVersionDelegate);
  Bind(stub.NotifySystemChecking, &NetworkManager::OnNotifySystemCheckingDelegate);
  Bind(stub.NotifyFriendList, &NetworkManager::OnNotifyFriendListDelegate);
  Bind(stub.NotifyFriendRequestList, &NetworkManager::OnNotifyFriendRequestListDelegate);
  Bind(stub.NotifyFriendRequest, &NetworkManager::OnNotifyFriendRequestDelegate);
  Bind(stub.NotifyFriendRequestAccept, &NetworkManager::OnNotifyFriendRequestAcceptDelegate);
  Bind(stub.NotifySearchFriend, &NetworkManager::OnNotifySearchFriendDelegate);
  Bind(stub.NotifyFriendDelete, &NetworkManager::OnNotifyFriendDeleteDelegate);
  Bind(stub.NotifyFriendRequestDelete, &NetworkManager::OnNotifyFriendRequestDeleteDelegate);
  // From here pushes and replies are mixed; IsPush, not the place in this list, decides how a
  // dropped one is treated.
  Bind(stub.NotifyFriendChangeOnLine, &NetworkManager::OnNotifyFriendChangeOnLineDelegate);
  Bind(stub.NotifyFriendRequestAlert, &NetworkManager::OnNotifyFriendRequestAlertDelegate);
  Bind(stub.NotifyFriendAcceptAlert, &NetworkManager::OnNotifyFriendAcceptAlertDelegate);
  Bind(stub.NotifyFriendReqChangeOnLine, &NetworkManager::OnNotifyFriendReqChangeOnLineDelegate);
  Bind(stub.NotifyFriendDetail, &NetworkManager::OnNotifyFriendDetailDelegate);
  Bind(stub.NotifyFriendDeleteAlert, &NetworkManager::OnNotifyFriendDeleteAlertDelegate);
  Bind(stub.NotifyMyDetail, &NetworkManager::OnNotifyMyDetailDelegate);
  Bind(stub.NotifySetFace, &NetworkManager::OnNotifySetFaceDelegate);
}
