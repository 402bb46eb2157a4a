#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/GameEnums.h"

// The lobby's pages' way to the game server: each operation sends its request and shows the busy
// indicator until the answer; a failure reaches the lobby's error box.
class ILobbyNetworkManager {
 public:
  virtual ~ILobbyNetworkManager() = default;
  virtual void OnLobbyRequestGetStadium(int16_t stadiumIndex) = 0;  // also subscribes to it
  virtual void OnLobbyRequestReceivePayout(int64_t payoutNumber) = 0;
  virtual void OnLobbyRequestReceiveAllPayout() = 0;
  virtual void OnLobbyRequestRemovePayout(const std::vector<int64_t>& payoutNumber) = 0;  // one by one
  virtual void OnLobbyRequestReceiveMail(int64_t mailNumber) = 0;
  virtual void OnLobbyRequestReceiveAllMails() = 0;
  virtual void OnLobbyRequestRemoveMail(const std::vector<int64_t>& mailNumber) = 0;  // one by one
  virtual void OnLobbyRequestBuyProduct(int32_t productIndex) = 0;
  virtual void OnLobbyRequestRechargeCoinPeriodically() = 0;
  virtual void OnLobbyRequestPayload(const std::string& productID) = 0;
  virtual void OnLobbySignin(
      PlatformType platform) = 0;  // links the game account to Google, Facebook or Velko
  virtual void OnLobbyRequestAbandon() = 0;
  virtual void OnLobbyRequestGetMails() = 0;
  virtual void OnLobbyRequestSearchFriend(const std::string& nickName) = 0;
  virtual void OnLobbyRequestRequestFriend(int64_t userNo) = 0;
  virtual void OnLobbyRequestFriendDetail(int64_t userNo) = 0;
  virtual void OnLobbyRequestFriendRequestAccept(int64_t userNo) = 0;
  virtual void OnLobbyRequestFriendRequestDelete(int64_t userNo) = 0;
  virtual void OnLobbyRequestFriendDelete(int64_t userNo) = 0;
  virtual void OnLobbyRequestMyDetail(int64_t userNo) = 0;
  virtual void OnLobbyRequestSetFace(int8_t faceIndex) = 0;
};
