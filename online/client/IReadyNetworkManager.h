#pragma once

#include <cstdint>

// The paddock's way to the game server.
class IReadyNetworkManager {
 public:
  virtual ~IReadyNetworkManager() = default;
  virtual void OnReadyRequestBet(int16_t stadiumIndex) = 0;     // places every unplaced ticket, one by one
  virtual void OnReadyRequestReplay(int16_t stadiumIndex) = 0;  // the raced race, once the stadium races
  virtual void OnReadyRequestUnsubscribeStadium() = 0;          // leaving the paddock; nothing waits for it
};
