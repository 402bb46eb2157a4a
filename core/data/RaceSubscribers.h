#pragma once

#include <glm/vec2.hpp>

// The race page.
class IRacePageSubscriber {
 public:
  virtual ~IRacePageSubscriber() = default;
  virtual void RefreshRanking() = 0;         // the current frame's ranking changed
  virtual void RefreshRaceTime() = 0;        // the race clock changed
  virtual void RefreshRankingBetting() = 0;  // right after RefreshRanking
};

// The minimap's leader icon.
class IMinimapSubscriber {
 public:
  virtual ~IMinimapSubscriber() = default;
  virtual void RefreshPosition() = 0;  // the leader's minimap position changed
};

// The on-screen marker of one horse, driven each frame by the horse's controller: it sets the
// position, and hides a shown marker whose point lies behind the camera. Core never shows it.
class IRaceHorseMarkerSubscriber {
 public:
  virtual ~IRaceHorseMarkerSubscriber() = default;
  virtual bool IsActive() const = 0;
  virtual void SetPosition(glm::vec2 pos) = 0;  // screen position of the marker point
  virtual void SetActive(bool enable) = 0;
};
