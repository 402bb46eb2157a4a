#pragma once

#include <cstdint>

#include "core/data/LobbySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyNetworkManager;
class IUserData;
namespace platform {
class GameObject;
namespace ui {
class Text;
}
}  // namespace platform

// The shop's free-coin block: counts down to the next free recharge ("h:mm:ss") and hides itself once
// it is due; its button asks for the coins.
class RechargingSubscriber : public platform::Component, public IRechargingSubscriber {
 public:
  void Initialize(ILobbyNetworkManager* lobbyNetworkManager) { _lobbyNetworkManager = lobbyNetworkManager; }
  void RefreshRecharge() override;
  void OnReChargeCoin();

  platform::Weak<platform::ui::Text> _rechargeTimeText;
  platform::Weak<platform::GameObject> _blockObject;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // False once the recharge is due.
  bool ShowRemaining();

  IUserData* _userData = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
  int64_t _shownSeconds = -1;
};
