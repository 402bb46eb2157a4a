/*
 * Connects the first page's stadium entries, buttons and back key to the game data and the two
 * lobby managers. Awake stores the user data and the column's starting position; Initialize stores
 * the managers and gives each stadium entry its state and picture. Free coins take two steps:
 * OnFreePay checks the recharge time and opens a message box, and the action given to that box
 * sends the request.
 */
#include "lobby/MainPageSubscriber.h"

#include <algorithm>

#include "core/data/GameDataManager.h"
#include "core/data/ILobbyManager.h"
#include "core/sound/SoundManager.h"
#include "core/util/SystemTime.h"
#include "lobby/StadiumSubscriber.h"
#include "online/client/ILobbyNetworkManager.h"
#include "online/signin/PlatformServices.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr int32_t kQuitRow = 7;
constexpr int32_t kRechargeRow = 8;

void PlayEffect(EffectEnum effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

}  // namespace

void MainPageSubscriber::Awake() {
  // OnFreePay reads the recharge time through this pointer without a null check, so Awake must
  // have run first.
  _iUserData = &GameDataManager::Instance()->IUserData_();
  if (platform::ui::RectTransform* content = _contentRectTrans.Get())
    _originPos = content->AnchoredPosition();
}

void MainPageSubscriber::Initialize(ILobbyManager* iLobbyManager,
                                    ILobbyNetworkManager* iLobbyNetworkManager) {
  _iLobbyManager = iLobbyManager;
  _iLobbyNetworkManager = iLobbyNetworkManager;
  const GameDataManager& data = *GameDataManager::Instance();
  const int32_t stadiums = data.StadiumDateCount();
  // Checked before the cast below, where a negative count would turn into a huge unsigned one.
  if (stadiums <= 0) return;
  const std::vector<StadiumSubscriber*> entries =
      GetGameObject().GetComponentsInChildren<StadiumSubscriber>(true);
  // As many as there are stadiums, entries and pictures alike; the rest stay as the template has them.
  const std::size_t count =
      std::min({static_cast<std::size_t>(stadiums), entries.size(), _statidumTextures.size()});
  for (std::size_t k = 0; k < count; ++k) {
    // Stadium numbers start at 1 while entries and pictures start at 0. With 5 stadiums, 4 entries
    // and 6 pictures the count is 4, and entries 0 to 3 get stadiums 1 to 4.
    entries[k]->Initialize(data.GetStadiumStateData(static_cast<int32_t>(k) + 1), _statidumTextures[k],
                           _iLobbyNetworkManager);
  }
}

void MainPageSubscriber::Update() {
  // The box is filled again on every frame the key stays down.
  if (_iLobbyManager != nullptr && platform::ui::Input::GetKey(platform::ui::KeyCode::Escape))
    _iLobbyManager->OnMessageBox(kQuitRow, [] { PlatformServices::App().Quit(); });
}

void MainPageSubscriber::OnSetupPopup() {
  PlayEffect(EffectEnum::PageChange);
  if (_iLobbyManager != nullptr) _iLobbyManager->OnSetupPopup();
}

void MainPageSubscriber::OnFreePay() {
  PlayEffect(EffectEnum::Click);
  if (_iLobbyManager == nullptr) return;
  // The comparison is strict, so at the very tick of the recharge time the question is already
  // offered; one tick earlier the player gets WAIT_MORE.
  if (SystemTime::Now().Ticks() < _iUserData->RechargingTime().Ticks()) {
    _iLobbyManager->SetErrorMessage(ErrorCode::WAIT_MORE);
    return;
  }
  // The action captures this page by pointer, so the page must still exist when the box runs it.
  _iLobbyManager->OnMessageBox(kRechargeRow, [this] { OnRequestRecharge(); });
}

void MainPageSubscriber::OnRequestRecharge() {
  PlayEffect(EffectEnum::Reward);
  if (_iLobbyNetworkManager != nullptr) _iLobbyNetworkManager->OnLobbyRequestRechargeCoinPeriodically();
}

// Puts the column back where Awake found it, whatever scrolling has happened since.
void MainPageSubscriber::SetOriginScrollPos() {
  if (platform::ui::RectTransform* content = _contentRectTrans.Get())
    content->SetAnchoredPosition(_originPos);
}
