#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/client/ILobbyNetworkManager.h"
#include "online/client/RequestIndicator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

class ILobbyManager;

// The lobby's request wrapper, on the same object as the lobby manager. A single request sets
// _isRequest and shows the indicator; the per-frame step waits for the shared code to leave -1, then
// reports an error to the lobby manager and hides the indicator. Removals of several mails or payouts
// run one request after another in a routine; account linking runs the platform or web-account sign-in
// and then the sign-in request.
class LobbyNetworkManager : public platform::Component, public ILobbyNetworkManager {
 public:
  void OnLobbyRequestGetStadium(int16_t stadiumIndex) override;
  void OnLobbyRequestReceivePayout(int64_t payoutNumber) override;
  void OnLobbyRequestReceiveAllPayout() override;
  void OnLobbyRequestRemovePayout(const std::vector<int64_t>& payoutNumber) override;
  void OnLobbyRequestReceiveMail(int64_t mailNumber) override;
  void OnLobbyRequestReceiveAllMails() override;
  void OnLobbyRequestRemoveMail(const std::vector<int64_t>& mailNumber) override;
  void OnLobbyRequestBuyProduct(int32_t productIndex) override;
  void OnLobbyRequestRechargeCoinPeriodically() override;
  void OnLobbyRequestPayload(const std::string& productID) override;
  void OnLobbySignin(PlatformType platform) override;
  void OnLobbyRequestAbandon() override;
  void OnLobbyRequestGetMails() override;
  void OnLobbyRequestSearchFriend(const std::string& nickName) override;
  void OnLobbyRequestRequestFriend(int64_t userNo) override;
  void OnLobbyRequestFriendDetail(int64_t userNo) override;
  void OnLobbyRequestFriendRequestAccept(int64_t userNo) override;
  void OnLobbyRequestFriendRequestDelete(int64_t userNo) override;
  void OnLobbyRequestFriendDelete(int64_t userNo) override;
  void OnLobbyRequestMyDetail(int64_t userNo) override;
  void OnLobbyRequestSetFace(int8_t faceIndex) override;

  // End-of-sign-in listeners of the platform sign-in and of the web-account flow.
  void RequestSign();
  void RequestVelkoSign();

  bool IsIndicatorShown() const { return _indicator.IsShown(); }
  // The indicator this wrapper shows, so that the scene can hide it when the connection is lost.
  platform::GameObject* IndicatorObject() const { return _indicator.Object(); }

  platform::Weak<platform::Transform> _indicatorRoot;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Marks the request as awaited and shows the indicator; false when there is no game-server client.
  bool BeginSingleRequest();
  enum class Removal { Mail, Payout };
  platform::Routine RemoveRoutine(std::vector<int64_t> numbers, Removal removal);
  void SendSignin();

  // The scene manager on the same object, looked up again while missing (components may be added in
  // any order).
  ILobbyManager* Manager();
  void ReportError(ErrorCode code);

  ILobbyManager* _lobbyManager = nullptr;
  RequestIndicator _indicator;
  bool _isRequest = false;
};
