/*
 * Shows the player's money and, during betting, the time left, and passes the top bar's page and
 * guide presses on to IReadyManager. Awake collects the data objects, and OnEnable then registers
 * with the user data as its paddock observer. Update watches the Escape key and refreshes the
 * countdown. Going back to the lobby is handled here, without the manager.
 */
#include "ready/ReadyTopbarSubscriber.h"

#include <cstdio>
#include <string>

#include "core/data/AccountInterfaces.h"
#include "core/data/GameDataManager.h"
#include "core/data/IReadyManager.h"
#include "core/data/StadiumInterfaces.h"
#include "core/util/AssetBundleLoader.h"
#include "core/util/LoadingInfo.h"
#include "core/util/SystemTime.h"
#include "platform/engine/Log.h"
#include "platform/text/Composite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "ready/ReadyEffects.h"

void ReadyTopbarSubscriber::Awake() {
  GameDataManager& data = *GameDataManager::Instance();
  _iUserData = &data.IUserData_();
  RefreshMoney();
  _stadiumData = &data.CurrentStadiumData();
  if (_stadiumData->StadiumState() == State::BETTING) {
    RefreshRemainTime();
  } else if (platform::ui::Text* text = _remainTimeText.Get()) {
    text->SetEnabled(false);
  }
}

// Until this is called, the page and guide handlers play their sound but change nothing.
void ReadyTopbarSubscriber::Initialize(IReadyManager* readyManager) {
  _readyManager = readyManager;
}

void ReadyTopbarSubscriber::OnEnable() {
  if (_iUserData != nullptr) _iUserData->SetPaddockObserver(this);
}

void ReadyTopbarSubscriber::OnDisable() {
  // Pairs with OnEnable, so that the user data does not keep calling a bar that is disabled.
  if (_iUserData != nullptr) _iUserData->ClearPaddockObserver();
}

void ReadyTopbarSubscriber::RefreshMoney() {
  if (_iUserData == nullptr) return;
  if (platform::ui::Text* text = _goldText.Get())
    text->SetText(platform::Format("{0:n0}", _iUserData->Gold()));
  if (platform::ui::Text* text = _diaText.Get()) text->SetText(platform::Format("{0:n0}", _iUserData->Dia()));
}

void ReadyTopbarSubscriber::Update() {
  // Held, not freshly pressed: the scene goes as soon as the key is down.
  if (platform::ui::Input::GetKey(platform::ui::KeyCode::Escape)) OnBackPage();
  if (_stadiumData != nullptr && _stadiumData->StadiumState() == State::BETTING) RefreshRemainTime();
}

void ReadyTopbarSubscriber::RefreshRemainTime() {
  platform::ui::Text* text = _remainTimeText.Get();
  if (text == nullptr || _stadiumData == nullptr) return;
  // After the deadline the difference is negative, and its components would be too; the check
  // below turns them into 00:00.
  const platform::TimeSpan remaining = _stadiumData->RemainTime() - SystemTime::Now();
  const bool positive = remaining.Ticks() > 0;
  // Hours are dropped: the minutes component only.
  const int minutes = positive ? remaining.Minutes() : 0;
  const int seconds = positive ? remaining.Seconds() : 0;
  // Runs each frame during betting, but the text is replaced only when a shown figure changes,
  // about once a second. With 1 h 05 min 09 s left it reads "05:09".
  if (minutes == _shownMinutes && seconds == _shownSeconds) return;
  _shownMinutes = minutes;
  _shownSeconds = seconds;
  // Both figures lie between 0 and 59, so the text takes five characters and a terminator, which
  // fits in eight.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
  text->SetText(std::string(buffer));  // short enough to need no heap
}

void ReadyTopbarSubscriber::OnBackPage() {
  if (_isLeaving) return;  // the key stays held for the frames the hand-off takes
  // Set before the load, so that further calls during the hand-off return at once and the sound
  // plays a single time.
  _isLeaving = true;
  PlayReadyEffect(EffectEnum::PageChange);
  LoadingInfo::SetSceneName("gamescene", "Lobby");
  const platform::Status loaded =
      AssetBundleLoader::LoadAssetBundleScene("gamescene", "Loading", platform::LoadSceneMode::Single);
  if (!loaded) {
    // Nothing is leaving, so the button and the key must work again.
    platform::LogWarning("ready: {}", loaded.Error());
    _isLeaving = false;
  }
}

// A call with false returns before the sound, so only the page being switched on has an effect.
void ReadyTopbarSubscriber::OnPaddockPage(bool enable) {
  if (!enable) return;
  PlayReadyEffect(EffectEnum::PageChange);
  if (_readyManager != nullptr) _readyManager->OnPaddockPage();
}

void ReadyTopbarSubscriber::OnBettingPage(bool enable) {
  if (!enable) return;
  PlayReadyEffect(EffectEnum::PageChange);
  if (_readyManager != nullptr) _readyManager->OnBettingPage();
}

// The manager picks the guide from the page currently shown, so no page is passed here.
void ReadyTopbarSubscriber::OnGuide() {
  PlayReadyEffect(EffectEnum::PageChange);
  if (_readyManager != nullptr) _readyManager->OnGuide();
}
