/*
 * Shows the portraits, ticks the stored one each time the pop-up is enabled, and on confirmation
 * sends a changed choice before hiding the pop-up. Portrait numbers start at 1 while the toggle
 * and image positions start at 0, so each crossing between them adds or subtracts one.
 */
#include "lobby/PortraitSelectPopupSubscriber.h"

#include <cstddef>

#include "core/data/GameDataManager.h"
#include "core/sound/PortraitManager.h"
#include "core/sound/SoundManager.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Ui.h"

void PortraitSelectPopupSubscriber::Awake() {
  // Without a data manager this stays null; OnEnable then ticks nothing and OnSelect sends
  // nothing.
  if (GameDataManager* data = GameDataManager::Instance()) _userData = &data->IUserData_();
  const PortraitManager* portraits = PortraitManager::Instance();
  for (std::size_t k = 0; k < _images.size(); ++k) {
    if (platform::ui::RawImage* image = _images[k].Get(); image != nullptr && portraits != nullptr)
      image->SetTexture(portraits->GetPortrait(static_cast<int32_t>(k + 1)));
  }
}

void PortraitSelectPopupSubscriber::Initialize(ILobbyNetworkManager* lobbyNetworkManager) {
  _lobbyNetworkManager = lobbyNetworkManager;
}

void PortraitSelectPopupSubscriber::OnEnable() {
  // Stored portrait 3 gives position 2; missing user data gives -1, which no position equals.
  const int32_t position = _userData != nullptr ? _userData->FaceIndex() - 1 : -1;
  // A stored portrait that no toggle shows switches every toggle off.
  for (std::size_t k = 0; k < _toggles.size(); ++k) {
    if (platform::ui::Toggle* toggle = _toggles[k].Get())
      toggle->SetIsOn(static_cast<int32_t>(k) == position);
  }
}

void PortraitSelectPopupSubscriber::OnSelect() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::Click);
  int32_t choice = 0;
  for (std::size_t k = 0; k < _toggles.size(); ++k) {
    // The first toggle found on wins: position 4 gives choice 5.
    if (const platform::ui::Toggle* toggle = _toggles[k].Get(); toggle != nullptr && toggle->IsOn()) {
      choice = static_cast<int32_t>(k + 1);
      break;
    }
  }
  if (choice != 0 && _userData != nullptr && choice != _userData->FaceIndex() &&
      _lobbyNetworkManager != nullptr)
    _lobbyNetworkManager->OnLobbyRequestSetFace(static_cast<int8_t>(choice));
  // Closes at once, whether or not a request went out, without waiting for an answer.
  GetGameObject().SetActive(false);
}

void PortraitSelectPopupSubscriber::OnClose() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(EffectEnum::PageChange);
  GetGameObject().SetActive(false);
}
