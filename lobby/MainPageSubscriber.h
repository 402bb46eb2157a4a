#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Weak.h"

class ILobbyManager;
class ILobbyNetworkManager;
class IUserData;
namespace platform::ui {
class RectTransform;
class Texture;
}  // namespace platform::ui

// The lobby's first page (template "MainPage"): the scrolling column of stadium entries, the set-up and
// free-coin buttons, and the quit question on the back key.
class MainPageSubscriber : public platform::Component {
 public:
  void Initialize(ILobbyManager* iLobbyManager, ILobbyNetworkManager* iLobbyNetworkManager);
  void OnSetupPopup();
  void OnFreePay();
  void OnRequestRecharge();
  void SetOriginScrollPos();

  // Wired in the template.
  std::vector<std::shared_ptr<platform::ui::Texture>> _statidumTextures;
  platform::Weak<platform::ui::RectTransform> _contentRectTrans;

 protected:
  void Awake() override;
  void Update() override;

 private:
  ILobbyManager* _iLobbyManager = nullptr;
  ILobbyNetworkManager* _iLobbyNetworkManager = nullptr;
  IUserData* _iUserData = nullptr;
  glm::vec2 _originPos{0.0f, 0.0f};
};
