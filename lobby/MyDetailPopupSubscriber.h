/*
 * Declares a pop-up component that reads the player's detail through a pointer it does not own and
 * writes it to weakly held widgets.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class IFriendDetailData;
namespace platform {
class GameObject;
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace platform

// The player's own statistics, filled from the own detail each time the pop-up is shown.
class MyDetailPopupSubscriber : public platform::Component {
 public:
  void OnClose();

  platform::Weak<platform::ui::RawImage> _portraitImage;
  platform::Weak<platform::ui::Text> _nickNameText;
  platform::Weak<platform::ui::Text> _rankText;
  // Passed to ShowRank together with the rank text, so the two are set from the same rank value.
  platform::Weak<platform::GameObject> _unknownObject;
  platform::Weak<platform::ui::Text> _zortaCoinText;
  platform::Weak<platform::ui::Text> _earningRateText;
  platform::Weak<platform::ui::Text> _accruedPrizeText;
  platform::Weak<platform::ui::Text> _winText;
  platform::Weak<platform::ui::Text> _showText;
  platform::Weak<platform::ui::Text> _quinellaText;
  platform::Weak<platform::ui::Text> _exactaText;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Null until Awake finds the game data; while it is null, OnEnable leaves the widgets as they
  // are.
  const IFriendDetailData* _myDetailData = nullptr;
};
