/*
 * Animates the child coins as a function of time alone. Awake records each child's laid-out
 * position, size and colour, OnEnable stamps the start, and Update hands Place the elapsed time
 * less the coin's delay. Place works out each pose from the recorded values, so nothing
 * accumulates between frames and the burst can be replayed.
 */
#include "core/ui/CoinBurst.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
double FrameClock() {
  return platform::Engine::Current().Clock().FrameTime();
}

// Coins leave in a few waves rather than all in one frame.
constexpr int kWaves = 4;
constexpr float kWaveGap = 0.04f;
}  // namespace

void CoinBurst::Awake() {
  const platform::Transform& transform = GetTransform();
  _coins.clear();
  _coins.reserve(transform.ChildCount());
  for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
    platform::GameObject& child = transform.GetChild(i)->GetGameObject();
    Coin coin;
    coin.rect = child.GetComponent<platform::ui::RectTransform>();
    coin.image = child.GetComponent<platform::ui::Image>();
    if (coin.image != nullptr) coin.colour = coin.image->GetColor();
    // Place uses rect unchecked, so a child without one is left out; image may stay null and is
    // tested at each use.
    if (coin.rect == nullptr) continue;
    coin.target = coin.rect->AnchoredPosition();
    coin.size = coin.rect->SizeDelta();
    // Children 0 to 3 wait 0, 0.04, 0.08 and 0.12 s, and child 4 leaves with child 0.
    coin.delay = kWaveGap * static_cast<float>(static_cast<int>(i) % kWaves);
    _coins.push_back(coin);
  }
}

void CoinBurst::OnEnable() {
  _startTime = FrameClock();
  _finished = false;
  for (const Coin& coin : _coins) Place(coin, 0.0f);
}

double CoinBurst::Elapsed() const {
  return _startTime < 0.0 ? -1.0 : FrameClock() - _startTime;
}

void CoinBurst::Update() {
  if (_finished) return;
  const auto elapsed = static_cast<float>(Elapsed());
  // The last wave starts 0.12 s late, so the default 1.2 s burst ends at 1.32 s.
  if (elapsed >= _duration + kWaveGap * (kWaves - 1)) {
    for (const Coin& coin : _coins)
      if (coin.image != nullptr) coin.image->SetColor({coin.colour.r, coin.colour.g, coin.colour.b, 0.0f});
    _finished = true;
    return;
  }
  for (const Coin& coin : _coins) Place(coin, elapsed - coin.delay);
}

void CoinBurst::Place(const Coin& coin, float t) const {
  // A coin still waiting for its wave has a negative t and is held at the origin.
  t = std::max(t, 0.0f);
  const float flight = std::max(_flightTime, 0.01f);
  glm::vec2 position = coin.target;
  float grow = 1.0f, alpha = 1.0f;
  if (t < flight) {
    // Out fast, slowing into its place; small at the origin, full size on arrival.
    const float u = t / flight;
    const float rest = 1.0f - u;
    // Cubic ease-out: at u = 0.5 the coin has covered 1 - 0.125 = 0.875 of the way, at 0.7 of its
    // size.
    position = _origin + (coin.target - _origin) * (1.0f - rest * rest * rest);
    grow = 0.4f + 0.6f * u;
  } else {
    const float fall = t - flight;
    position.y -= 0.5f * _gravity * fall * fall;
    alpha = std::max(0.0f, 1.0f - fall / std::max(_duration - flight, 0.01f));
  }
  coin.rect->SetAnchoredPosition(position);
  coin.rect->SetSizeDelta(coin.size * grow);
  if (coin.image != nullptr)
    coin.image->SetColor({coin.colour.r, coin.colour.g, coin.colour.b, coin.colour.a * alpha});
}
