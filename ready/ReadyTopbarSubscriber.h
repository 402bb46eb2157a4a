#pragma once

#include "core/data/ReadySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class Text;
}
class IReadyManager;
class IStadiumData;
class IUserData;

// The paddock's top bar: gold, dia, the betting countdown, the back button, the paddock and betting
// tabs and the guide button. Holding the back key leaves for the lobby.
class ReadyTopbarSubscriber : public platform::Component, public IReadyTopbarSubscriber {
 public:
  void Initialize(IReadyManager* readyManager);
  void RefreshMoney() override;

  void OnBackPage();
  void OnPaddockPage(bool enable);
  void OnBettingPage(bool enable);
  void OnGuide();

  platform::Weak<platform::ui::Text> _goldText;
  platform::Weak<platform::ui::Text> _diaText;
  platform::Weak<platform::ui::Text> _remainTimeText;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RefreshRemainTime();

  IUserData* _iUserData = nullptr;
  IStadiumData* _stadiumData = nullptr;
  IReadyManager* _readyManager = nullptr;
  bool _isLeaving = false;
  // The last minutes and seconds shown, so the text is rebuilt only when they change.
  int _shownMinutes = -1;
  int _shownSeconds = -1;
};
