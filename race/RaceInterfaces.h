#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {
class GameObject;
class SceneLoadOperation;
class Transform;
}  // namespace platform
class AudienceSoundController;
class IAnnouncerManager;
class IHorseController;
class MinimapController;

// The starting gate as the race states see it.
class IGateController {
 public:
  virtual ~IGateController() = default;
  // "Transfom" is kept on purpose: slot 0 of the gate's interface is named so.
  virtual platform::Transform* GateTransfom() const = 0;
  virtual void StartRace() = 0;
};

// The race context the states share. The lists are handed out as the stored ones, so the states read
// them every step without a copy.
class IRaceInfo {
 public:
  virtual ~IRaceInfo() = default;
  virtual std::span<IHorseController* const> HorseCtrls() const = 0;  // element lane - 1
  virtual int16_t StadiumIndex() const = 0;
  virtual int16_t TrackIndex() const = 0;
  virtual IGateController* GateCtrl() const = 0;
  virtual std::span<const float> TimeStamps() const = 0;
  virtual platform::GameObject* RacePage() const = 0;
  virtual platform::GameObject* CountDown() const = 0;
  virtual std::span<const float> Records() const = 0;  // places 1, 2, 3
  virtual float RaceEndTime() const = 0;
  virtual platform::SceneLoadOperation* Async() const = 0;
  virtual MinimapController* MinimapCtrl() const = 0;
  virtual AudienceSoundController* AudienceSoundCtrl() const = 0;
  virtual IAnnouncerManager* IAnnouncerManager_() const = 0;
};

// The manager operations the race states call.
class IRaceManager {
 public:
  virtual ~IRaceManager() = default;
  virtual void NextRaceState() = 0;
  virtual void MoveLobbyScene() = 0;
  virtual void LoadRace() = 0;
  virtual void PlayHorseHoof() = 0;
  virtual void StopHorseHoof() = 0;
  virtual void LoadResult() = 0;
  // Something the race needs is missing: the error box shows, then the lobby.
  virtual void OnRaceLoadError(const std::string& error) = 0;
};

// The manager operation the race page calls.
class IRaceUIManager {
 public:
  virtual ~IRaceUIManager() = default;
  virtual void OnQuitMessageBox() = 0;
};

// The race cameras as the playback steps them.
class IRaceCameraManager {
 public:
  virtual ~IRaceCameraManager() = default;
  virtual void PhysicsUpdate() = 0;
};

// What a camera trigger box calls when a horse enters it.
class IRaceCameraTriggerManager {
 public:
  virtual ~IRaceCameraTriggerManager() = default;
  virtual void NextState() = 0;
};

// What a minimap goal trigger box calls.
class IRacePageTriggerSubscriber {
 public:
  virtual ~IRacePageTriggerSubscriber() = default;
  virtual void NextTrigger() = 0;
  virtual void ShowMinimapGoal() = 0;
};
