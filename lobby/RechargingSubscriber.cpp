/*
 * Counts down to the next recharge in a block that is visible only while time remains.
 * RefreshRecharge decides afresh whether the block shows, and Update then keeps its text current
 * and hides it when the time comes. Both go through ShowRemaining, which writes the text as a side
 * effect of answering.
 */
#include "lobby/RechargingSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/util/SystemTime.h"
#include "online/client/ILobbyNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateFormat.h"
#include "platform/ui/Ui.h"

void RechargingSubscriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) _userData = &data->IUserData_();
}

void RechargingSubscriber::OnEnable() {
  if (_userData == nullptr) return;
  // Registered before the refresh, which picks up a recharge time that changed while this was
  // disabled.
  _userData->SetRechargeObserver(this);
  RefreshRecharge();
}

void RechargingSubscriber::OnDisable() {
  if (_userData != nullptr) _userData->ClearRechargeObserver();
}

void RechargingSubscriber::RefreshRecharge() {
  platform::GameObject* block = _blockObject.Get();
  if (block == nullptr) return;
  // No real count is negative, so -1 forces the text to be written again even if the second is
  // unchanged.
  _shownSeconds = -1;
  block->SetActive(ShowRemaining());
}

void RechargingSubscriber::Update() {
  platform::GameObject* block = _blockObject.Get();
  // Once hidden, the block stays hidden until RefreshRecharge runs again.
  if (block == nullptr || !block->ActiveSelf()) return;
  if (!ShowRemaining()) block->SetActive(false);
}

bool RechargingSubscriber::ShowRemaining() {
  if (_userData == nullptr) return false;
  const platform::DateTime now = SystemTime::Now();
  const platform::DateTime due = _userData->RechargingTime();
  // The exact due moment already counts as due, so the span below is positive.
  if (now.Ticks() >= due.Ticks()) return false;
  const platform::TimeSpan remaining = due - now;
  // The text changes once a second; the frames between redraw nothing.
  const int64_t seconds = remaining.Ticks() / platform::TimeSpan::TicksPerSecond;
  if (seconds != _shownSeconds) {
    _shownSeconds = seconds;
    if (platform::ui::Text* text = _rechargeTimeText.Get())
      text->SetText(platform::FormatTimeSpanHMMSS(remaining));
  }
  return true;
}

void RechargingSubscriber::OnReChargeCoin() {
  if (_lobbyNetworkManager != nullptr) _lobbyNetworkManager->OnLobbyRequestRechargeCoinPeriodically();
}
