#pragma once

#include <cstdint>
#include <memory>

#include "core/data/LobbySubscribers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class ILobbyNetworkManager;
class IStadiumStateData;
namespace platform::ui {
class Button;
class Image;
class RawImage;
class Text;
class Texture;
}  // namespace platform::ui

// One stadium entry of the main page: picture, name, minimum stake, the betting or racing mark, the
// countdown to the close of betting and the enter button, usable only while betting is open.
class StadiumSubscriber : public platform::Component, public IStadiumSubscriber {
 public:
  void Initialize(std::shared_ptr<IStadiumStateData> stadiumData,
                  std::shared_ptr<platform::ui::Texture> stadiumTexture,
                  ILobbyNetworkManager* iLobbyNetworkManager);
  void RefreshStadiumState() override;
  void OnEnterStadium();

  const IStadiumStateData* StadiumData() const { return _stadiumData.get(); }
  // Whether the entry's stadium has a row in the stadium table; an entry without one cannot be entered.
  bool HasTableRow() const { return _hasTableRow; }

  // Wired in the template.
  platform::Weak<platform::ui::RawImage> _stadiumPortrait;
  platform::Weak<platform::ui::Text> _stadiumNameText;
  platform::Weak<platform::ui::Text> _moneyText;
  platform::Weak<platform::ui::Text> _bettingText;
  platform::Weak<platform::ui::Image> _remainTimeImage;
  platform::Weak<platform::ui::Text> _remainTimeText;
  platform::Weak<platform::ui::Text> _raceText;
  platform::Weak<platform::ui::Image> _racingCoverImage;
  platform::Weak<platform::ui::Button> _enterButton;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void RefreshRemainTime();

  std::shared_ptr<IStadiumStateData> _stadiumData;
  ILobbyNetworkManager* _iLobbyNetworkManager = nullptr;
  bool _hasTableRow = false;
};

// The countdown text of a betting span: its minutes and seconds components as "mm:ss" (hours and days
// are not shown); "00:00" once the span is not positive. Written into `out` (5 characters).
void FormatRemainTime(int64_t spanTicks, char (&out)[6]);
