/*
 * Builds the race commentary as queues of clips and plays them through one audio source.
 * Initialize turns the track points into a chain of trigger boxes with only the first switched on,
 * and NextTrigger moves the active box along. A call opens with BeginCall, pushes its clips and
 * closes with EndCall, which starts the routine that StepRoutine then advances from Update. The
 * trigger index serves twice: it picks the active box and tells OverTake how far the race has
 * come. Horse clips are picked from the ranking when a call is queued, so later changes of order
 * do not alter it.
 */
#include "race/AnnouncerManager.h"

#include <glm/geometric.hpp>

#include "core/data/GameDataManager.h"
#include "core/sound/SoundManager.h"
#include "core/tables/TableManager.h"
#include "core/util/TrackPointInfoAsset.h"
#include "platform/engine/Engine.h"
#include "platform/scene3d/AudioSource.h"
#include "platform/scene3d/BoxCollider.h"
#include "race/AnnouncerTriggerController.h"
#include "race/TrackSide.h"

namespace {

constexpr float kAlongTrack = 100.0f;  // how far the start-after and before-goal boxes stand from their point
constexpr float kBeside = 10.0f;       // how far every box stands to the side of the line
// Half the height of 9, so the box rests on its point instead of sinking halfway below it.
const glm::vec3 kBoxCenter{0.0f, 4.5f, 0.0f};
const glm::vec3 kBoxSize{1.0f, 9.0f, 50.0f};

// Two track points on the same spot give length 0; the zero vector then leaves the box unshifted
// along the track, where a division would put NaN into its position.
glm::vec3 Normalised(const glm::vec3& d) {
  const float length = glm::length(d);
  return length > 0.0f ? d / length : glm::vec3(0.0f);
}

}  // namespace

void AnnouncerManager::Awake() {
  _audioSource = GetGameObject().GetComponent<platform::AudioSource>();
  // Without the data manager the pointer stays null, LaneClip returns null clips and the calls are
  // spoken without their horses.
  if (GameDataManager* data = GameDataManager::Instance())
    _currentRankingData = &data->ICurrentRankingData_();
}

void AnnouncerManager::Update() {
  StepRoutine();
}

void AnnouncerManager::OnDestroy() {
  if (_audioSource != nullptr) _audioSource->Stop();
  _audioClipList.Clear();
  _triggerList.clear();
  routine_ = {};
}

// Walks the points in track order, because the order of _triggerList is the order in which
// NextTrigger arms the boxes.
void AnnouncerManager::Initialize(int16_t, const TrackPointInfoAsset& trackPointInfoAsset) {
  const std::vector<TrackPointInfo>& points = trackPointInfoAsset.TrackPoints;
  const std::size_t count = points.size();
  platform::Engine* engine = platform::Engine::TryCurrent();
  if (engine == nullptr) return;
  std::vector<int32_t> lastDistances;
  if (TableManager* tables = TableManager::Instance()) {
    if (auto distances = tables->RaceDistanceProperty_()) lastDistances = distances->LastDistances();
  }
  auto addBox = [&](const glm::vec3& position, AnnouncerTriggerType type) {
    platform::GameObject* box = engine->CreateGameObject("AnnouncerTrigger");
    box->GetTransform().SetPosition(position);
    auto* collider = box->AddComponent<platform::BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetCenter(kBoxCenter);
    collider->SetSize(kBoxSize);
    box->AddComponent<AnnouncerTriggerController>()->Initialize(this, type);
    // Each box starts inactive; the first is switched on after the loop and the others wait for
    // NextTrigger.
    box->SetActive(false);
    _triggerList.emplace_back(box);
  };

  // Lives outside the loop because a curve start at index 1 is measured against it.
  glm::vec3 startAfter{0.0f};
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3& p = points[i].Position;
    switch (points[i].PointType) {
      case PointTypeEnum::GameStart: {
        // A start point with nothing after it has no direction to stand along.
        if (i + 1 >= count) break;
        const glm::vec3 d = points[i + 1].Position - p;
        startAfter = p + Normalised(d) * kAlongTrack + TrackSide(d) * kBeside;
        addBox(startAfter, AnnouncerTriggerType::StartAfter);
        break;
      }
      case PointTypeEnum::CurveStart: {
        if (i == 0) break;
        // On a short first straight the start-after box can stand beyond the curve's start. A
        // curve 80 from the start gets no box, since it would follow in the chain a box that lies
        // 100 along the track; a curve 300 away gets one.
        if (i == 1 && glm::distance(points[0].Position, startAfter) > glm::distance(points[0].Position, p))
          break;
        addBox(p + TrackSide(p - points[i - 1].Position) * kBeside, AnnouncerTriggerType::Curve);
        break;
      }
      case PointTypeEnum::CurveEnd: {
        if (i + 1 >= count) break;
        const glm::vec3& next = points[i + 1].Position;
        // A curve end leads into the last straight only when the very next point is the goal.
        const bool last = points[i + 1].PointType == PointTypeEnum::GameEnd;
        addBox(p + TrackSide(next - p) * kBeside,
               last ? AnnouncerTriggerType::LastStraight : AnnouncerTriggerType::Straight);
        if (last) {
          const float straight = glm::distance(p, next);
          _lastDistanceIndex = 0;
          // Stops at the first distance the straight does not reach, so the table has to ascend.
          // With entries 200, 300 and 400, a straight of 350 gives index 1; one of 150, or an
          // empty table, leaves 0.
          for (std::size_t j = 0;
               j < lastDistances.size() && straight >= static_cast<float>(lastDistances[j]); ++j)
            _lastDistanceIndex = static_cast<int32_t>(j);
        }
        break;
      }
      case PointTypeEnum::GameEnd: {
        // A goal that is the first point has no way in to stand along.
        if (i == 0) break;
        const glm::vec3 d = p - points[i - 1].Position;
        // Steps back from the goal towards the previous point: with 300 between them, the box
        // stands 200 along. The side still comes from the forward direction, as for the other
        // boxes.
        addBox(p + Normalised(-d) * kAlongTrack + TrackSide(d) * kBeside, AnnouncerTriggerType::BeforeGoal);
        break;
      }
      case PointTypeEnum::CurveFirst:
      case PointTypeEnum::CurveSecond:
        break;
    }
  }
  _currentTriggerIndex = 0;
  if (!_triggerList.empty() && _triggerList.front()) _triggerList.front()->SetActive(true);
}

void AnnouncerManager::SetVolume(float volume) {
  if (_audioSource != nullptr) _audioSource->SetVolume(volume);
}

// Switches the entered box off before arming the next, so the chain keeps one active box. An
// expired box is passed over but still counted. Entering the last one takes the index to the
// list's size, which OverTake reads as the final stretch.
void AnnouncerManager::NextTrigger() {
  const auto count = static_cast<int32_t>(_triggerList.size());
  if (_currentTriggerIndex < count && _triggerList[static_cast<std::size_t>(_currentTriggerIndex)])
    _triggerList[static_cast<std::size_t>(_currentTriggerIndex)]->SetActive(false);
  ++_currentTriggerIndex;
  if (_currentTriggerIndex < count && _triggerList[static_cast<std::size_t>(_currentTriggerIndex)])
    _triggerList[static_cast<std::size_t>(_currentTriggerIndex)]->SetActive(true);
}

bool AnnouncerManager::EffectsOn() const {
  const SoundManager* sound = SoundManager::Instance();
  return sound != nullptr && sound->IsEffectSound();
}

bool AnnouncerManager::BeginCall(CallKind kind) {
  if (!EffectsOn()) return false;
  switch (kind) {
    case CallKind::Replacing:
      _audioClipList.Clear();
      return true;
    case CallKind::IdleOnly:
      // A call about the running race is dropped rather than queued when another is still being
      // spoken, as it would be out of date by its turn.
      if (routine_.active) return false;
      _audioClipList.Clear();
      return true;
    case CallKind::Appending:
      return true;
  }
  return false;
}

void AnnouncerManager::EndCall(CallKind kind, float waitingTime) {
  // The running routine will reach the new clips by itself; restarting it would forget the clip
  // being played and cut it short.
  if (kind == CallKind::Appending && routine_.active) return;
  PlayAnnouncer(waitingTime);
}

void AnnouncerManager::PlayAnnouncer(float waitingTime) {
  routine_ = {};
  routine_.active = true;
  routine_.waitingTime = waitingTime;
  StepRoutine();  // a routine takes its first step when it starts
}

// Waits out the delay, then the current clip, then starts the next one. A delay of 1 begun at
// clock 12.0 lets the first clip start on the first step at 13.0 or later; a delay of 0 starts it
// within PlayAnnouncer.
void AnnouncerManager::StepRoutine() {
  if (!routine_.active) return;
  const double now = platform::Clock().FrameTime();
  if (!routine_.started) {
    routine_.started = true;
    routine_.startTime = now;
  }
  if (now - routine_.startTime < static_cast<double>(routine_.waitingTime)) return;
  if (routine_.clipPlaying) {
    if (_audioSource != nullptr && _audioSource->IsPlaying()) return;
    routine_.clipPlaying = false;
  }
  while (!_audioClipList.Empty()) {
    Clip clip = _audioClipList.Pop();
    if (_audioSource == nullptr) continue;
    _audioSource->SetClip(std::move(clip));
    _audioSource->Play();
    // A clip that did not start playing is passed over at once, so it cannot hold up the queue.
    // Without an audio source the loop just empties the queue and the routine ends.
    if (_audioSource->IsPlaying()) {
      routine_.clipPlaying = true;
      return;
    }
  }
  routine_.active = false;
}

// An index outside the list gives null, which the queue leaves out, so a call goes on without that
// clip.
AnnouncerManager::Clip AnnouncerManager::At(const Clips& clips, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(clips.size())) return nullptr;
  return clips[static_cast<std::size_t>(index)];
}

// The ranking holds lane numbers counted from 1. With a ranking of 7, 3, 5, place 2 is lane 3 and
// gives clips[2].
AnnouncerManager::Clip AnnouncerManager::LaneClip(const Clips& clips, int32_t place) const {
  if (_currentRankingData == nullptr || place < 1) return nullptr;
  const std::span<const int16_t> ranking = _currentRankingData->RankingView();
  if (static_cast<std::size_t>(place) > ranking.size()) return nullptr;
  return At(clips, static_cast<int64_t>(ranking[static_cast<std::size_t>(place - 1)]) - 1);
}

const AnnouncerManager::Clip& AnnouncerManager::OneOf(const Clip& first, const Clip& second) {
  return random_.RangeInt(0, 2) == 0 ? first : second;
}

// Gives 0 when there is no ranking, the same value _beforeFirstRanking starts with, so a missing
// ranking is not taken for a change of leader.
int16_t AnnouncerManager::Leader() const {
  if (_currentRankingData == nullptr) return 0;
  const std::span<const int16_t> ranking = _currentRankingData->RankingView();
  return ranking.empty() ? int16_t{0} : ranking.front();
}

// Stadiums count from 1, so stadium 1 takes the first name. The subtraction is done in 64 bits so
// that it cannot overflow.
void AnnouncerManager::ReadyRaceAnnouncer(int32_t stadiumIndex) {
  if (!BeginCall(CallKind::Replacing)) return;
  for (const Clip& clip :
       {_readyRace1, At(_stadiumNames, int64_t{stadiumIndex} - 1), _readyRace2, _readyRace3})
    _audioClipList.Push(clip);
  EndCall(CallKind::Replacing, 0.0f);
}

// Unlike the stadium, the distance index counts from 0. The call waits one second before its first
// clip.
void AnnouncerManager::StartRaceAnnouncer(int32_t distanceIndex) {
  if (!BeginCall(CallKind::Replacing)) return;
  _audioClipList.Push(_startRace);
  _audioClipList.Push(At(_distances, distanceIndex));
  EndCall(CallKind::Replacing, 1.0f);
}

void AnnouncerManager::StartAfterAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip : {LaneClip(_horseNumbers, 1), _startAfter1, _startAfter2, LaneClip(_horseNumbers, 2),
                           LaneClip(_horseNumbers, 3), _startAfter3})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

void AnnouncerManager::CurveAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip :
       {_curve1, _curve2, LaneClip(_horseNumbers, 1), _curve3, _curve4, LaneClip(_horseNumbers, 2)})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

void AnnouncerManager::StraightAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip : {_straight1, _straight2, LaneClip(_horseNumbers, 1), _straight3,
                           LaneClip(_horseNumbers, 2), _straight4})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

void AnnouncerManager::LastStraightAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip :
       {_lastRing, _lastStraight1, At(_lastDistances, _lastDistanceIndex), LaneClip(_horseNumbers, 1),
        _lastStraight2, _lastStraight3, LaneClip(_horseNumbers, 2)})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

void AnnouncerManager::BeforeGoalLineAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  const Clip first = OneOf(_beforegoalLine_random1, _beforegoalLine_random2);
  for (const Clip& clip :
       {first, LaneClip(_horseNumbers, 1), _beforegoalLine3, LaneClip(_horseNumbers, 1), _beforegoalLine4})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

// The new leader is remembered even when no call is made. The first leader, seen before any box is
// entered, is therefore noted silently, and a change that falls during another call is not
// announced later.
void AnnouncerManager::OverTake() {
  const int16_t leader = Leader();
  const auto count = static_cast<int32_t>(_triggerList.size());
  if (leader != _beforeFirstRanking) {
    if (_currentTriggerIndex > 0 && _currentTriggerIndex < count) {
      OverTakeAnnouncer();
    } else if (_currentTriggerIndex >= count) {
      GoalLineOverTakeAnnouncer();
    }
  }
  _beforeFirstRanking = leader;
}

// Place 2 is whoever is second now, not necessarily the horse that lost the lead.
void AnnouncerManager::OverTakeAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip : {LaneClip(_numbers, 1), _overTake1, LaneClip(_horseNumbers, 2),
                           LaneClip(_horseNumbers, 1), _overTake2})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

void AnnouncerManager::GoalLineOverTakeAnnouncer() {
  if (!BeginCall(CallKind::IdleOnly)) return;
  for (const Clip& clip :
       {LaneClip(_numbers, 1), _goalLineOverTake1, LaneClip(_horseNumbers, 1), _goalLineOverTake2})
    _audioClipList.Push(clip);
  EndCall(CallKind::IdleOnly, 0.0f);
}

// The goal calls append, so first, second and third are spoken in the order they are made, even
// when they come while an earlier call is still running.
void AnnouncerManager::GoalFirstAnnouncer(int32_t stadiumIndex) {
  if (!BeginCall(CallKind::Appending)) return;
  const Clip end = OneOf(_endRace_random1, _endRace_random2);
  for (const Clip& clip : {LaneClip(_numbers, 1), end, At(_endStadiumNames, int64_t{stadiumIndex} - 1)})
    _audioClipList.Push(clip);
  EndCall(CallKind::Appending, 0.0f);
}

void AnnouncerManager::GoalSecondAnnouncer() {
  if (!BeginCall(CallKind::Appending)) return;
  _audioClipList.Push(LaneClip(_numbers, 2));
  _audioClipList.Push(_endRace3);
  EndCall(CallKind::Appending, 0.0f);
}

void AnnouncerManager::GoalThirdAnnouncer() {
  if (!BeginCall(CallKind::Appending)) return;
  _audioClipList.Push(_endRace4);
  _audioClipList.Push(LaneClip(_horseNumbers, 3));
  EndCall(CallKind::Appending, 0.0f);
}
