#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/data/BettingRecords.h"
#include "core/data/GameEnums.h"
#include "core/data/MessageRecords.h"
#include "core/util/DontDestorySingleton.h"
#include "online/client/CheckedS2CStub.h"
#include "online/protocol/C2SProxy.h"
#include "online/protocol/C2SStub.h"
#include "online/protocol/S2CProxy.h"
#include "platform/net/Client.h"

class IStorePurchaser;

// The client's one connection to the game server. Each request operation sends one request and
// leaves NetworkErrorCode at -1 until the matching notification sets it; callers poll it each frame.
// Notifications become calls on GameDataManager, the server clock, the store purchaser and the scene
// hand-off. Lives across scene changes; everything runs on the main thread inside the per-frame pump.
class NetworkManager : public DontDestorySingleton<NetworkManager> {
 public:
  using HostID = platform::net::HostID;
  using Context = platform::net::ReceiveContext;

  NetworkManager();
  ~NetworkManager() override;

  // --- Connection ---
  // Starts connecting; ConnectErrorType is -1 until the result, 0 when connected, positive on failure.
  // A version that spells no GUID fails at once.
  void ConnectedToServer(const std::string& version, const std::string& ip, int32_t port);
  void Disconnect();
  // TLS for the next connections (off by default).
  void SetTls(const platform::net::TlsClientSettings& tls) { _tls = tls; }
  // How long the next connections may take to resume a lost link before the session ends (30 s).
  void SetRecoveryWindow(std::chrono::milliseconds window) { _param.recoveryWindow = window; }
  int32_t ConnectErrorType() const { return _connectErrorType; }
  // The session ended for good (closed, broken or not recovered) since the last connect; a request
  // pending then ended with an error, and every later one fails at once until the next connect.
  bool HasLeftServer() const { return _hasLeftServer; }
  ErrorCode NetworkErrorCode() const { return _networkErrorCode; }

  // The purchaser that the payload reply starts and the transaction reply confirms; may be null.
  void SetStorePurchaser(IStorePurchaser* purchaser) { _purchaser = purchaser; }

  // --- Requests ---
  void OnRequestCheckVersion(int32_t version);
  void OnRequestLogon(const std::string& id, PlatformType platform);
  void OnRequestAgreeTerms();
  void OnRequestNickName(const std::string& nickname);
  void OnRequestGetServerTime();
  void OnRequestStadiumStates();
  void OnRequestPayoutList();
  void OnRequestGetMails();
  void OnRequestFriendList();
  void OnRequestFriendRequestList();
  void OnRequestSignin(const std::string& id, PlatformType platform);
  void OnRequestAbandon();
  void OnRequestGetStadium(int16_t stadiumIndex);
  void OnRequestSubscribeStadium(int16_t stadiumIndex);
  void OnRequestUnsubscribeStadium();
  void OnRequestGetReplay(int16_t stadiumIndex);
  void OnRequestBet(int16_t stadiumIndex, uint64_t bettingID, int16_t bettingType, int16_t firstLaneNumber,
                    int16_t secondLaneNumber, int64_t bettingGold);
  void OnRequestReceiveMail(int64_t mailNumber);
  void OnRequestReceiveAllMails();
  void OnRequestRemoveMail(int64_t mailNumber);
  void OnRequestReceivePayout(int64_t payoutNo);
  void OnRequestReceiveAllPayout();
  void OnRequestRemovePayout(int64_t payoutNo);
  void OnRequestBuyProduct(int32_t productIndex);
  void OnRequestRechargeCoinPeriodically();
  void OnRequestPayload(const std::string& productID);
  void OnRequestTransact(const std::string& productID, const std::string& token);
  void OnRequestSearchFriend(const std::string& nickName);
  void OnRequestFriendRequest(int64_t targetUserNo);
  void OnRequestFriendRequestAccept(int64_t targetUserNo);
  void OnRequestFriendRequestDelete(int64_t targetUserNo);
  void OnRequestFriendDelete(int64_t targetUserNo);
  void OnRequestFriendDetail(int64_t targetUserNo);
  void OnRequestMyDetail(int64_t userNo);
  void OnRequestSetFace(int8_t faceIndex);

  // --- Notification handlers: true when handled; a non-zero error stores the code and answers false ---
  bool OnNotifyGetServerTimeDelegate(HostID, const Context&, double time);
  bool OnNotifyLogonDelegate(HostID, const Context&, int32_t error, const User& user, int64_t userNo,
                             int8_t faceIndex);
  bool OnNotifyAgreeTermsDelegate(HostID, const Context&, int32_t error);
  bool OnNotifySetNickNameDelegate(HostID, const Context&, int32_t error);
  bool OnNotifySigninDelegate(HostID, const Context&, int32_t error, bool abandonable);
  bool OnNotifyAbandonDelegate(HostID, const Context&, int32_t error);
  bool OnNotifyGetStadiumStatesDelegate(HostID, const Context&,
                                        const platform::OrderedMap<int16_t, StadiumState>& states);
  bool OnNotifyGetStadiumDelegate(HostID, const Context&, const Stadium& stadium);
  bool OnNotifyGetReplayDelegate(HostID, const Context&, const Replay& replay,
                                 const RepalyBettingData& replayBetting);
  bool OnNotifySubscribeStadiumDelegate(HostID, const Context&);
  bool OnNotifyUnsubscribeStadiumDelegate(HostID, const Context&);
  bool OnNotifyAccountsDelegate(HostID, const Context&, const WinAccountMap& winAccounts,
                                const ShowAccountMap& showAccounts,
                                const QuinellaAccountMap& quinellaAccounts,
                                const ExactaAccountMap& exactaAccounts);
  bool OnNotifyBettingsDelegate(HostID, const Context&, const std::vector<Betting>& bettings);
  bool OnNotifyBetDelegate(HostID, const Context&, int32_t error);
  bool OnNotifyStadiumStateDelegate(HostID, const Context&, int16_t stadiumNo, const StadiumState& state);
  bool OnNotifyFinishRacingDelegate(HostID, const Context&, int16_t stadiumNo,
                                    const std::vector<int16_t>& ranking);
  bool OnNotifyAddMailDelegate(HostID, const Context&, const Mail& mail);
  bool OnNotifyGetMailsDelegate(HostID, const Context&, int32_t error, const std::vector<Mail>& mails);
  bool OnNotifyReceiveMailDelegate(HostID, const Context&, int32_t error, int64_t mailNo);
  bool OnNotifyReceiveAllMailsDelegate(HostID, const Context&, int32_t error);
  bool OnNotifyRemoveMailDelegate(HostID, const Context&, int32_t error, int64_t mailNo);
  bool OnNotifyBuyProductDelegate(HostID, const Context&, int32_t error, int32_t productNo, int32_t dia,
                                  int64_t gold, int32_t mileage);
  bool OnNotifyRechargeCoinPeriodicallyDelegate(HostID, const Context&, int32_t error, int64_t gold,
                                                double nextRechargeTime);
  bool OnNotifyPayloadDelegate(HostID, const Context&, int32_t error, const std::string& payload);
  bool OnNotifyTransactDelegate(HostID, const Context&, int32_t error, int32_t dia, int32_t mileage);
  bool OnNotifyPayoutListDelegate(HostID, const Context&, int32_t error,
                                  const std::vector<PayOut>& payoutList);
  bool OnNotifyReceivePayoutDelegate(HostID, const Context&, int32_t error, int64_t payoutNo);
  bool OnNotifyReceiveAllPayoutDelegate(HostID, const Context&, int32_t error);
  bool OnNotifyRemovePayoutDelegate(HostID, const Context&, int32_t error, int64_t payoutNo);
  bool OnNotifyAddPayoutDelegate(HostID, const Context&, const PayOut& payout);
  bool OnNotifyCheckVersionDelegate(HostID, const Context&, bool isCurrentVersion);
  bool OnNotifySystemCheckingDelegate(HostID, const Context&);
  bool OnNotifyFriendListDelegate(HostID, const Context&, int32_t error,
                                  const std::vector<FriendInfomation>& friends);
  bool OnNotifyFriendRequestListDelegate(HostID, const Context&, int32_t error,
                                         const std::vector<FriendInfomation>& friends);
  bool OnNotifyFriendRequestDelegate(HostID, const Context&, int32_t error);
  bool OnNotifyFriendRequestAcceptDelegate(HostID, const Context&, int32_t error, bool friendOnline);
  bool OnNotifySearchFriendDelegate(HostID, const Context&, int32_t error,
                                    const FriendInfomation& friendInfo);
  bool OnNotifyFriendDeleteDelegate(HostID, const Context&, int32_t error, int64_t targetUserNo);
  bool OnNotifyFriendRequestDeleteDelegate(HostID, const Context&, int32_t error, int64_t targetUserNo);
  bool OnNotifyFriendChangeOnLineDelegate(HostID, const Context&, int64_t friendNo, bool online);
  bool OnNotifyFriendRequestAlertDelegate(HostID, const Context&, const FriendInfomation& friendInfo);
  bool OnNotifyFriendAcceptAlertDelegate(HostID, const Context&, const FriendInfomation& friendInfo);
  bool OnNotifyFriendReqChangeOnLineDelegate(HostID, const Context&, int64_t friendNo, bool online);
  bool OnNotifyFriendDetailDelegate(HostID, const Context&, int32_t error, const FriendDetail& detailInfo);
  bool OnNotifyFriendDeleteAlertDelegate(HostID, const Context&, int64_t userNo);
  bool OnNotifyMyDetailDelegate(HostID, const Context&, int32_t error, const FriendDetail& myInfo);
  bool OnNotifySetFaceDelegate(HostID, const Context&, int32_t error, int8_t faceIndex);

 protected:
  void Update() override;
  void OnApplicationQuit() override;

 private:
  void BindHandlers();
  // Binds one receiver delegate to a handler, marking each delivery for the malformed-reply check.
  template <typename Delegate, typename... Args>
  void Bind(Delegate& delegate, bool (NetworkManager::*handler)(HostID, const Context&, Args...));

  // Marks a request as pending; false (with an error) once the client is gone at quit.
  bool BeginRequest();
  // A request that did not leave ends at once with an error, so that no poller waits forever.
  void Sent(bool sent);
  // Stores a reply's error code (a negative one as UNKNOWN_ERR); true when it is 0.
  bool StoreReplyCode(int32_t error);
  void OnReplyDropped(platform::net::RmiID rmiID);
  void OnJoinServerComplete(const platform::net::ErrorInfo& info);
  void OnLeaveServer(const platform::net::ErrorInfo& info);
  // Both answers of entering a stadium are in: on to the paddock.
  void ChangeToPaddockWhenEntered();

  std::unique_ptr<platform::net::Client> _netClient;
  std::unique_ptr<S2C::Proxy> _s2cProxy;
  std::unique_ptr<CheckedS2CStub> _s2cStub;
  std::unique_ptr<C2S::Proxy> _c2sProxy;
  std::unique_ptr<C2S::Stub> _c2sStub;
  platform::net::ConnectionParams _param;
  platform::net::TlsClientSettings _tls;
  int32_t _connectErrorType = -1;
  bool _hasLeftServer = false;
  ErrorCode _networkErrorCode = ErrorCode::None;
  Betting _betting;
  uint64_t _bettingID = 0;
  std::string _productID;
  std::string _signinID;
  PlatformType _signPlatform = PlatformType::Guest;
  bool _isGetStadium = false;
  bool _isSubscribeStadium = false;
  IStorePurchaser* _purchaser = nullptr;
};
