/*
 * Steps all runners through a race in fixed 0.05 s ticks and records a frame every tenth tick.
 * Each runner gets a pace, acceleration and closing kick from its stats plus seeded random draws,
 * then chases a target speed that wanders, rises with luck and drops after the finish. Crossing
 * times are interpolated inside a tick and sorted into records, and the resulting ranks feed back
 * into the order of the next frames. All randomness comes from one generator drawn in a fixed
 * order, so adding or moving a draw changes the race that a given seed produces.
 */
#include "devserver/RaceSimulation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/text/Random.h"

namespace {

constexpr float kStep = 0.05f;  // simulation step; ten per frame
constexpr int kStepsPerFrame = 10;
// Must stay above the 2 s that ValidateReplay demands after the third record.
constexpr float kRunOutAfterThird = 2.5f;  // seconds of frames after the third finisher
constexpr float kTimeLimit = 900.0f;       // a runner that never finishes cannot hang the server
constexpr float kLuckSeconds = 3.0f;

struct Runner {
  int16_t lane = 0;
  float cruise = 0.0f;  // m/s once up to speed
  float accel = 0.0f;   // m/s^2 out of the gate
  float finishKick = 0.0f;
  float speed = 0.0f;
  float distance = 0.0f;
  float laneOffset = 0.0f;
  float form = 0.0f;      // a slow wander of the pace
  float gameLuck = 0.0f;  // seconds of luck left
  float courseLuck = 0.0f;
  // -1 while still running, then the placing counted from 0.
  int finishRank = -1;
  float finishTime = 0.0f;
};

// Maps a stat to 0..1; values outside 0..100 are clamped, so 130 counts as 100.
float Stat(int32_t value) {
  return static_cast<float>(std::clamp(value, 0, 100)) / 100.0f;
}

}  // namespace

Replay SimulateRace(const RaceSetup& setup) {
  Replay replay;
  if (setup.line == nullptr || setup.line->Empty() || setup.runners.empty()) return replay;
  const TrackLine& line = *setup.line;
  const float finish = line.Length();
  platform::Random random(setup.seed);

  std::vector<Runner> runners;
  for (const RaceRunner& input : setup.runners) {
    Runner r;
    r.lane = input.lane;
    float ability = (Stat(input.horse.STR()) + Stat(input.horse.CON()) + Stat(input.horse.AGL())) / 3.0f;
    float riding = (Stat(input.jockey.TNC()) + Stat(input.jockey.BLC()) + Stat(input.jockey.RFX())) / 3.0f;
    // With every stat at 50, ability and riding are both 0.5, giving 15 + 0.8 + 0.3 = 16.1 m/s,
    // give or take 0.5 by chance.
    r.cruise = 15.0f + 1.6f * ability + 0.6f * riding + random.Range(-0.5f, 0.5f);
    r.accel = 4.0f + 2.0f * Stat(input.horse.AGL()) + random.Range(0.0f, 0.5f);
    // Stamina below 50 pulls the kick down, so a weak runner can slow in the closing stretch:
    // stamina 0 starts from -0.6 before the random part.
    r.finishKick = 1.2f * (Stat(input.horse.STA()) - 0.5f) + random.Range(-0.4f, 0.6f);
    r.laneOffset = LaneOffset(setup.startPosSpace, setup.horseSpace, input.lane);
    runners.push_back(r);
  }
  const float rail = setup.startPosSpace;

  // The order is kept from frame to frame and sorted stably, so runners level with each other keep
  // their previous order, and frame 0 lists them as they were given.
  std::vector<std::size_t> order(runners.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  auto addFrame = [&](float time) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const Runner& ra = runners[a];
      const Runner& rb = runners[b];
      // Finished runners come before unfinished ones and go by rank, because distance no longer
      // reflects placing once they ease up.
      if (ra.finishRank >= 0 || rb.finishRank >= 0) {
        if (ra.finishRank < 0) return false;
        if (rb.finishRank < 0) return true;
        return ra.finishRank < rb.finishRank;
      }
      return ra.distance > rb.distance;
    });
    Frame frame;
    frame.timestamp_ = time;
    frame.horses_.reserve(runners.size());
    for (std::size_t index : order) {
      const Runner& r = runners[index];
      // Runners drift halfway towards the rail over the first 300 m and hold that line.
      float drift = 0.5f * std::min(1.0f, r.distance / 300.0f);
      // With a rail of 2 m, a runner starting at 8 m is at 6.5 m after 150 m (drift 0.25) and
      // holds 5 m from 300 m on (drift 0.5).
      float offset = r.laneOffset + (rail - r.laneOffset) * drift;
      glm::vec3 point = line.PointAt(r.distance) + TrackLine::Side(line.DirectionAt(r.distance)) * offset;
      Horse horse;
      horse.laneNumber_ = r.lane;
      horse.position_ = {point.x, point.z};
      horse.gameLuckInvoked_ = r.gameLuck > 0.0f;
      horse.courseLuckInvoked_ = r.courseLuck > 0.0f;
      frame.horses_.push_back(horse);
    }
    replay.frames_.push_back(std::move(frame));
  };

  addFrame(0.0f);
  int finished = 0;
  float thirdTime = -1.0f;
  for (int step = 1;; ++step) {
    // Computed from the step count rather than summed, so rounding errors do not build up over a
    // long race.
    float time = static_cast<float>(step) * kStep;
    for (Runner& r : runners) {
      // Once a simulated second: the pace wanders within 0.8 m/s either way, and an unfinished
      // runner without running luck gets a 1.5% chance of each kind.
      if (step % 20 == 0) {
        r.form = std::clamp(r.form + random.Range(-0.35f, 0.35f), -0.8f, 0.8f);
        if (r.finishRank < 0 && r.gameLuck <= 0.0f && random.Value() < 0.015f) r.gameLuck = kLuckSeconds;
        if (r.finishRank < 0 && r.courseLuck <= 0.0f && random.Value() < 0.015f) r.courseLuck = kLuckSeconds;
      }
      float target = r.cruise + r.form;
      if (r.distance > finish * 0.7f) target += r.finishKick;
      if (r.gameLuck > 0.0f) target += 0.8f;
      if (r.courseLuck > 0.0f) target += 0.5f;
      if (r.finishRank >= 0) target = 7.0f;  // easing up after the line
      float change = r.speed < target ? r.accel * kStep : -3.0f * kStep;
      // The min and max stop the speed at the target instead of overshooting it and oscillating.
      r.speed = r.speed < target ? std::min(target, r.speed + change) : std::max(target, r.speed + change);
      r.gameLuck = std::max(0.0f, r.gameLuck - kStep);
      r.courseLuck = std::max(0.0f, r.courseLuck - kStep);
      float before = r.distance;
      r.distance += r.speed * kStep;
      if (r.finishRank < 0 && r.distance >= finish) {
        // Going from 999.6 m to 1000.4 m with the finish at 1000 m gives 0.5, so a step ending at
        // 60 s records 59.975 s.
        float fraction = (finish - before) / (r.distance - before);
        r.finishTime = time - kStep + kStep * fraction;
        // A provisional rank in loop order; the sort below may change it.
        r.finishRank = finished++;
        replay.records_.push_back({r.lane, r.finishTime});
      }
    }
    // Crossings within one step are placed by their exact times.
    std::stable_sort(replay.records_.begin(), replay.records_.end(),
                     [](const Record& a, const Record& b) { return a.record_ < b.record_; });
    // Copies the sorted places back to the runners by lane, which relies on each lane number being
    // used once.
    for (std::size_t place = 0; place < replay.records_.size(); ++place) {
      for (Runner& r : runners) {
        if (r.lane == replay.records_[place].laneNumber_) r.finishRank = static_cast<int>(place);
      }
    }
    // Fixed in the first step that has three records, or all of them in a smaller field. Later
    // steps only add later times, so it cannot become outdated.
    if (thirdTime < 0.0f && replay.records_.size() >= std::min<std::size_t>(3, runners.size())) {
      thirdTime = replay.records_[std::min<std::size_t>(2, replay.records_.size() - 1)].record_;
    }
    if (step % kStepsPerFrame == 0) {
      const auto frameIndex = step / kStepsPerFrame;  // exact: a frame every kStepsPerFrame steps
      addFrame(static_cast<float>(frameIndex) * kFrameSpacing);
      bool allIn = finished == static_cast<int>(runners.size());
      // Tested only on frame steps, so the last frame lies at or beyond the run-out time.
      if (allIn && thirdTime >= 0.0f && time >= thirdTime + kRunOutAfterThird) break;
      if (time >= kTimeLimit) break;
    }
  }
  return replay;
}
