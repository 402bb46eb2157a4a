/*
 * Checks a recorded race against the track line, the gate layout and, when given, the betting
 * pools, and collects the faults as text. The finish records come first, and a fault there or too
 * few frames ends the check, because the later steps index into both. The frames are then walked
 * in time order, since each runner's progress along the line is searched for near where the frame
 * before left it. The payout ratios are compared last.
 */
#include "devserver/ReplayValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>

namespace {

constexpr float kTimeTolerance = 1e-4f;
constexpr float kWidthTolerance = 0.5f;
// Looser than the sampling step of Project, so two runners almost level may be listed either way
// round without a fault.
constexpr float kProgressTolerance = 0.75f;

// Progress of a point along the line, searched near the previous progress so that the two ends of an
// oval, which lie side by side, are told apart.
struct Projection {
  float progress = 0.0f;
  float offset = 0.0f;  // distance from the line, positive on the lanes' side
};

// Samples the line every 0.05 from 5 behind the previous progress to 25 ahead and keeps the
// nearest point. A runner that moves further than that between two frames is matched to a wrong
// point, so the window has to exceed half a second's run.
Projection Project(const TrackLine& line, const glm::vec2& position, float previous) {
  float bestDistance = 1e30f;
  float bestProgress = previous;
  for (float d = std::max(0.0f, previous - 5.0f); d <= previous + 25.0f; d += 0.05f) {
    glm::vec3 p = line.PointAt(d);
    float distance = glm::length(glm::vec2(p.x, p.z) - position);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestProgress = d;
    }
  }
  glm::vec3 p = line.PointAt(bestProgress);
  glm::vec3 side = TrackLine::Side(line.DirectionAt(bestProgress));
  // The record's 2D position holds the world's x and z, so its y is paired with the line's z here.
  float signedOffset = (position.x - p.x) * side.x + (position.y - p.z) * side.z;
  return {bestProgress, signedOffset};
}

bool Near(float a, float b, float tolerance) {
  return std::fabs(a - b) <= tolerance;
}

}  // namespace

std::vector<std::string> ValidateReplay(const Replay& replay, const ReplayRules& rules) {
  std::vector<std::string> faults;
  // Keeps the first 20 faults and drops the rest, so one broken replay can't produce a message for
  // each lane of each frame.
  auto fault = [&](std::string text) {
    if (faults.size() < 20) faults.push_back(std::move(text));
  };
  const int16_t n = rules.laneCount;
  if (rules.line == nullptr || rules.line->Empty()) return {"no track line"};
  if (replay.frames_.size() < 2)
    fault(fmt::format("{} frames; at least two are needed", replay.frames_.size()));
  // Three finishers are needed, or as many as there are lanes: a field of 2 needs 2 records.
  std::size_t needRecords = std::min<std::size_t>(3, static_cast<std::size_t>(n));
  if (replay.records_.size() < needRecords) fault(fmt::format("{} records", replay.records_.size()));
  std::set<int16_t> recordLanes;
  for (std::size_t i = 0; i < replay.records_.size(); ++i) {
    const Record& r = replay.records_[i];
    if (r.laneNumber_ < 1 || r.laneNumber_ > n || !recordLanes.insert(r.laneNumber_).second) {
      fault(fmt::format("record {} names lane {}", i, r.laneNumber_));
    }
    // Equal times pass, so a dead heat is no fault.
    if (i > 0 && r.record_ < replay.records_[i - 1].record_)
      fault(fmt::format("record {} is out of order", i));
  }
  // Past this point the records are known to be enough, in order and on distinct lanes, which the
  // indexing below relies on.
  if (!faults.empty()) return faults;

  const float third = replay.records_[needRecords - 1].record_;
  if (replay.frames_.back().timestamp_ + kTimeTolerance < third + 2.0f) {
    fault(fmt::format("frames end at {} s, before the third record {} s + 2 s",
                      replay.frames_.back().timestamp_, third));
  }
  // With a first lane at 2.0, lanes 1.5 apart and 8 lanes, offsets from 1.5 to 13.0 are accepted.
  const float innerEdge = rules.startPosSpace - kWidthTolerance;
  const float outerEdge =
      rules.startPosSpace + rules.horseSpace * static_cast<float>(n - 1) + kWidthTolerance;
  const glm::vec3 side0 = TrackLine::Side(rules.line->DirectionAt(0.0f));
  // Indexed by lane number, so slot 0 stays unused.
  std::vector<float> progress(static_cast<std::size_t>(n) + 1, 0.0f);

  for (std::size_t f = 0; f < replay.frames_.size(); ++f) {
    const Frame& frame = replay.frames_[f];
    const float t = frame.timestamp_;
    if (!Near(t, static_cast<float>(f) * 0.5f, kTimeTolerance)) fault(fmt::format("frame {} at {} s", f, t));
    std::set<int16_t> lanes;
    for (const Horse& h : frame.horses_) {
      if (h.laneNumber_ < 1 || h.laneNumber_ > n || !lanes.insert(h.laneNumber_).second) {
        fault(fmt::format("frame {} names lane {} out of range or twice", f, h.laneNumber_));
      }
    }
    // Both sizes matter: the set reveals a missing or repeated lane, the list an extra entry. A
    // frame that fails is skipped and leaves each lane's progress as it was.
    if (lanes.size() != static_cast<std::size_t>(n) || frame.horses_.size() != static_cast<std::size_t>(n)) {
      fault(fmt::format("frame {} lists {} lanes of {}", f, frame.horses_.size(), n));
      continue;
    }
    // Finished runners lead, in record order.
    std::size_t finishedCount = 0;
    // A runner whose record equals the frame's time isn't counted yet: with a record of 60.0, the
    // frame at 60.0 still places it by progress and the one at 60.5 by record.
    for (const Record& r : replay.records_) {
      if (r.record_ <= t - kTimeTolerance) ++finishedCount;
    }
    for (std::size_t place = 0; place < finishedCount; ++place) {
      if (frame.horses_[place].laneNumber_ != replay.records_[place].laneNumber_) {
        fault(fmt::format("frame {}: place {} is lane {}, the records say lane {}", f, place + 1,
                          frame.horses_[place].laneNumber_, replay.records_[place].laneNumber_));
      }
    }
    float previousProgress = 1e30f;
    for (std::size_t place = 0; place < frame.horses_.size(); ++place) {
      const Horse& h = frame.horses_[place];
      if (f == 0) {
        glm::vec3 stall =
            rules.line->Start() +
            side0 * (rules.startPosSpace + rules.horseSpace * static_cast<float>(h.laneNumber_ - 1));
        if (!Near(h.position_.x, stall.x, 1e-3f) || !Near(h.position_.y, stall.z, 1e-3f)) {
          fault(fmt::format("lane {} does not start at its stall", h.laneNumber_));
        }
      }
      // Finished runners are projected too, since their offset is still checked, though their
      // order no longer depends on progress.
      Projection p = Project(*rules.line, h.position_, progress[static_cast<std::size_t>(h.laneNumber_)]);
      progress[static_cast<std::size_t>(h.laneNumber_)] = p.progress;
      if (p.offset < innerEdge || p.offset > outerEdge) {
        fault(fmt::format("frame {}: lane {} stands {:.2f} m from the line, outside the lanes", f,
                          h.laneNumber_, p.offset));
      }
      if (place >= finishedCount) {
        if (p.progress > previousProgress + kProgressTolerance) {
          fault(fmt::format("frame {}: lane {} at place {} is ahead of the runner before it", f,
                            h.laneNumber_, place + 1));
        }
        previousProgress = p.progress;
      }
    }
  }

  // Compared without tolerance, so the pools have to hold the same stakes as when the ratios were
  // put into the replay.
  if (rules.pools != nullptr && replay.records_.size() >= 3) {
    PayoutRatio expected = rules.pools->Ratios(replay.records_[0].laneNumber_, replay.records_[1].laneNumber_,
                                               replay.records_[2].laneNumber_);
    const PayoutRatio& got = replay.payoutRatio_;
    if (got.win_ != expected.win_ || got.quinella_ != expected.quinella_ || got.exacta_ != expected.exacta_ ||
        got.shows_ != expected.shows_) {
      fault("the payout ratios differ from the pools");
    }
  }
  return faults;
}
