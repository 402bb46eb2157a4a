#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class Text;
}

// The count-down over the gate: "3", "2", "1" across the two seconds of waiting, then the UI text
// table's "GO!" as the doors open, and away. Started each time its object is shown.
class CountDownController : public platform::Component {
 public:
  static constexpr float kStepSeconds = 2.0f / 3.0f;
  static constexpr float kShownSeconds = 2.6f;

  platform::Weak<platform::ui::Text> _countText;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  double _startTime = 0.0;
  int _shown = -1;
  std::string _goText;  // in the player's language, read when shown
};
