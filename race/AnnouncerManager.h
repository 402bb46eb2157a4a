#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/TrackPointInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/text/Random.h"
#include "race/ClipQueue.h"
#include "race/IAnnouncerManager.h"

namespace platform {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace platform
class IRankingData;
class TrackPointInfoAsset;

// The announcer: places the announcer trigger boxes along the track, builds each call from its clips
// and plays the queue one clip after the other, only while the player's effect sound is on.
class AnnouncerManager : public platform::Component, public IAnnouncerManager {
 public:
  using Clip = std::shared_ptr<platform::AudioClip>;
  using Clips = std::vector<Clip>;

  void Initialize(int16_t trackIndex, const TrackPointInfoAsset& trackPointInfoAsset);
  void SetVolume(float volume);
  void OverTakeAnnouncer();
  void GoalLineOverTakeAnnouncer();
  // Starts a new play routine in place of any running one; it waits `waitingTime` seconds of the
  // frame clock, then plays the queue.
  void PlayAnnouncer(float waitingTime);

  void NextTrigger() override;
  void ReadyRaceAnnouncer(int32_t stadiumIndex) override;
  void StartRaceAnnouncer(int32_t distanceIndex) override;
  void StartAfterAnnouncer() override;
  void CurveAnnouncer() override;
  void StraightAnnouncer() override;
  void LastStraightAnnouncer() override;
  void BeforeGoalLineAnnouncer() override;
  void OverTake() override;
  void GoalFirstAnnouncer(int32_t stadiumIndex) override;
  void GoalSecondAnnouncer() override;
  void GoalThirdAnnouncer() override;

  bool IsPlaying() const { return routine_.active; }
  std::size_t QueuedClips() const { return _audioClipList.Size(); }
  const std::vector<platform::Weak<platform::GameObject>>& Triggers() const { return _triggerList; }
  int32_t CurrentTriggerIndex() const { return _currentTriggerIndex; }
  int32_t LastDistanceIndex() const { return _lastDistanceIndex; }
  // The random choices between two clips come from here (seeded in tests).
  void SetRandomSeed(uint64_t seed) { random_ = platform::Random(seed); }

  // Wired by content.
  Clip _readyRace1;
  Clips _stadiumNames;
  Clip _readyRace2, _readyRace3, _startRace;
  Clips _distances, _horseNumbers;
  Clip _startAfter1, _startAfter2, _startAfter3;
  Clip _curve1, _curve2, _curve3, _curve4;
  Clip _straight1, _straight2, _straight3, _straight4;
  Clip _lastRing, _lastStraight1;
  Clips _lastDistances;
  Clip _lastStraight2, _lastStraight3, _overTake1, _overTake2;
  Clips _numbers;
  Clip _beforegoalLine_random1, _beforegoalLine_random2, _beforegoalLine3, _beforegoalLine4;
  Clip _goalLineOverTake1, _goalLineOverTake2;
  Clips _endStadiumNames;
  Clip _endRace_random1, _endRace_random2, _endRace3, _endRace4;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct PlayRoutine {
    bool active = false;
    bool started = false;      // its first step has noted the clock
    bool clipPlaying = false;  // it waits for the clip it started
    double startTime = 0.0;
    float waitingTime = 0.0f;
  };
  enum class CallKind { Replacing, IdleOnly, Appending };

  // Whether a call of that kind may queue its clips now; empties the queue for the first two kinds.
  bool BeginCall(CallKind kind);
  void EndCall(CallKind kind, float waitingTime);
  void StepRoutine();
  // The lane-number clip of the lane in `place` (1-based) of the current ranking; null when missing.
  Clip LaneClip(const Clips& clips, int32_t place) const;
  static Clip At(const Clips& clips, int64_t index);
  const Clip& OneOf(const Clip& first, const Clip& second);
  int16_t Leader() const;
  bool EffectsOn() const;

  ClipQueue _audioClipList;
  platform::AudioSource* _audioSource = nullptr;
  PlayRoutine routine_;
  std::vector<platform::Weak<platform::GameObject>> _triggerList;
  int32_t _currentTriggerIndex = 0;
  const IRankingData* _currentRankingData = nullptr;
  int32_t _lastDistanceIndex = 0;
  int16_t _beforeFirstRanking = 0;
  platform::Random random_;
};
