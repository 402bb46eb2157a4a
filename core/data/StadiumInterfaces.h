#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "core/data/GameEnums.h"
#include "platform/text/DateTime.h"

class IReadyManager;
class IStadiumSubscriber;

// One stadium of the lobby's list.
class IStadiumStateData {
 public:
  virtual ~IStadiumStateData() = default;
  virtual int16_t StadiumIndex() const = 0;
  virtual State StadiumState() const = 0;
  virtual platform::DateTime RemainTime() const = 0;  // when the current state ends
  virtual void SetObserver(IStadiumSubscriber* stadiumSubscriber) = 0;
  virtual void ClearObserver() = 0;
};

// One runner of the entered stadium's race.
class IEntrantData {
 public:
  virtual ~IEntrantData() = default;
  virtual int16_t LaneNumber() const = 0;
  virtual int32_t HorseNumber() const = 0;
  virtual int32_t JockeyNumber() const = 0;
  virtual std::vector<int8_t> HorseRanks() const = 0;   // a copy
  virtual std::vector<int8_t> JockeyRanks() const = 0;  // a copy
  virtual glm::vec4 FabricColor() const = 0;            // RGBA
  virtual int32_t PatternIndex() const = 0;
  virtual float HorseWinWinningRate() const = 0;
  virtual float HorseQuinWinningRate() const = 0;
  virtual float HorseShowWinningRate() const = 0;
  virtual float JockeyWinWinningRate() const = 0;
  virtual float JockeyQuinWinningRate() const = 0;
  virtual float JockeyShowWinningRate() const = 0;
};

// The entered stadium, its coming race and its entrants.
class IStadiumData {
 public:
  virtual ~IStadiumData() = default;
  virtual int16_t StadiumIndex() const = 0;
  virtual int64_t RaceNumber() const = 0;
  virtual int16_t TrackIndex() const = 0;
  virtual State StadiumState() const = 0;
  virtual platform::DateTime RemainTime() const = 0;
  virtual int32_t EntrantListCount() const = 0;
  virtual platform::DateTime RaceDate() const = 0;
  virtual int16_t RaceRound() const = 0;
  // The entrant at position order, from 0; null outside the list.
  virtual std::shared_ptr<IEntrantData> GetEntrantData(int32_t order) const = 0;
  virtual void SetRaceObserver(IReadyManager* readyManager) = 0;
  virtual void ClearRaceObserver() = 0;
};
