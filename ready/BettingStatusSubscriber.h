#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "ready/ASlideOverlay.h"

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}
class IOddsData;

// One cell of the odds board: the odds and the player's own stake.
class BettingStatusElementSubscriber : public platform::Component {
 public:
  void Refresh(float odds, int64_t gold);
  void Hide();
  // A lane of the cell has no runner: a dimmed "-" and no stake.
  void Unavailable();

  platform::Weak<platform::ui::Text> _oddsText;
  platform::Weak<platform::ui::Text> _goldText;
};

// The odds board: Win and Show odds with the own stakes per lane, and a grid of the 132 ordered lane
// pairs with the Quinella or the Exacta odds. Cell k runs over second lane s (outer) and first lane f
// (inner), 1 to 12, skipping f = s. Redrawn when it opens and when the switch changes, never per frame.
class BettingStatusSubscriber : public ASlideOverlay {
 public:
  static constexpr int32_t kLanes = 12;
  static constexpr int32_t kPairCells = kLanes * (kLanes - 1);

  void Refresh();
  void RefreshQuin();
  void RefreshExact();
  void OnQuin(bool enable);

  bool IsQuin() const { return _isQuin; }

  platform::Weak<platform::GameObject> _winRootObject;
  platform::Weak<platform::GameObject> _showRootObject;
  platform::Weak<platform::GameObject> _quinExactRootObject;

 protected:
  void Awake() override;
  void OnShown() override;

 private:
  std::vector<platform::Weak<BettingStatusElementSubscriber>> _winBettingElementSubs;
  std::vector<platform::Weak<BettingStatusElementSubscriber>> _showBettingElementSubs;
  std::vector<platform::Weak<BettingStatusElementSubscriber>> _quinExactBettingElementSubs;
  bool IsLaneOpen(int32_t lane) const { return _laneOpen[static_cast<size_t>(lane - 1)]; }

  IOddsData* _oddsData = nullptr;
  bool _isQuin = true;
  std::array<bool, kLanes> _laneOpen{};  // lanes with a runner, read when the board opens
};
