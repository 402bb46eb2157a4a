#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyNetworkManager;
class IUserData;
namespace platform::ui {
class RawImage;
class Toggle;
}  // namespace platform::ui

// The portrait choice: one toggle per portrait (portrait k + 1 at position k); the choice goes to the
// server only when it differs from the stored one.
class PortraitSelectPopupSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyNetworkManager* lobbyNetworkManager);
  // The OK button. With no toggle on it only closes: there is no portrait 0 to send.
  void OnSelect();
  void OnClose();

  std::vector<platform::Weak<platform::ui::Toggle>> _toggles;
  std::vector<platform::Weak<platform::ui::RawImage>> _images;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  IUserData* _userData = nullptr;
  ILobbyNetworkManager* _lobbyNetworkManager = nullptr;
};
