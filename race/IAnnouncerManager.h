#pragma once

#include <cstdint>

// The race's commentary as the start directing, the replay playback and the announcer trigger boxes
// call it. Each call is put together from recorded clips and played one clip after the other.
class IAnnouncerManager {
 public:
  virtual ~IAnnouncerManager() = default;
  virtual void NextTrigger() = 0;                              // a trigger box was entered: arm the next
  virtual void ReadyRaceAnnouncer(int32_t stadiumIndex) = 0;   // start directing: stadium and race
  virtual void StartRaceAnnouncer(int32_t distanceIndex) = 0;  // the running begins: the distance
  virtual void StartAfterAnnouncer() = 0;
  virtual void CurveAnnouncer() = 0;
  virtual void StraightAnnouncer() = 0;
  virtual void LastStraightAnnouncer() = 0;
  virtual void BeforeGoalLineAnnouncer() = 0;
  virtual void OverTake() = 0;  // every new replay frame: a change of leader may be called
  virtual void GoalFirstAnnouncer(int32_t stadiumIndex) = 0;
  virtual void GoalSecondAnnouncer() = 0;
  virtual void GoalThirdAnnouncer() = 0;
};
