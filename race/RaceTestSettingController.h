#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

class AnnouncerManager;
namespace platform {
class GameObject;
namespace ui {
class Dropdown;
class Slider;
class Text;
}  // namespace ui
}  // namespace platform

// The developers' race test panel: plays a whole race of the chosen track from the replay stored in
// "<data folder>/Replay/<track>.json", with no server, and sets the horse and announcer volumes.
// A stored replay must pass the same playability check as a server's before the race starts.
class RaceTestSettingController : public platform::Component {
 public:
  void Initialize(AnnouncerManager* announcerManager);
  // Plays the track of the dropdown's choice (option k is track k + 1).
  void OnStart(platform::ui::Dropdown& dropdown);
  // The same with the panel's own dropdown, for the start button.
  void OnStartSelected();
  void SetHorseSoundVolume(platform::ui::Slider& slider);
  void SetAnnouncerVolume(platform::ui::Slider& slider);
  // The slider's value, for its value-changed event.
  void SetHorseSoundVolumeValue(float value);
  void SetAnnouncerVolumeValue(float value);

  // Why the last start was refused; empty after a start that went ahead.
  const std::string& LastError() const { return _lastError; }

  platform::Weak<platform::ui::Dropdown> _trackDropdown;
  std::vector<std::string> _trackList;
  platform::Weak<AnnouncerManager> _announcerManager;
  platform::Weak<platform::ui::Text> _horseVolumeText;
  platform::Weak<platform::ui::Text> _announcerVolumeText;
  platform::Weak<platform::GameObject> _raceManagerObject;
  // Where the panel says why a replay was refused (optional).
  platform::Weak<platform::ui::Text> _messageText;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Refuse(std::string why);
  std::string _lastError;
};
