#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

// A burst of coins: every child coin flies out from _origin and slows into where the template placed
// it, arriving after _flightTime, then drops from there under _gravity (pixels/s²) and fades out until
// _duration. Positions are the coins' anchored positions (pixels, y up). Starts each time its object
// shows, on the frame clock; at the end the coins are left transparent.
class CoinBurst : public platform::Component {
 public:
  glm::vec2 _origin{0.0f, 0.0f};
  float _flightTime = 0.45f;
  float _duration = 1.2f;
  float _gravity = 900.0f;

  // Seconds since the burst started; negative before it has.
  double Elapsed() const;
  bool IsFinished() const { return _finished; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Coin {
    platform::ui::RectTransform* rect = nullptr;
    platform::ui::Image* image = nullptr;
    glm::vec2 target{0.0f};
    glm::vec2 size{0.0f};
    platform::Color colour = platform::kColorWhite;
    float delay = 0.0f;
  };
  void Place(const Coin& coin, float t) const;

  std::vector<Coin> _coins;
  double _startTime = -1.0;
  bool _finished = false;
};
