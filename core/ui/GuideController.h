#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace platform {
class GameObject;
}

// The pager of a guide: a series of explanation pages shown over a page. It always opens at its first
// page; Next and Previous wrap around at the ends. The three operations are wired to its buttons.
class GuideController : public platform::Component {
 public:
  void OnNext();
  void OnPrevious();
  // Plays the click and hides the guide.
  void OnClose();

  int32_t Index() const { return _index; }

  std::vector<platform::Weak<platform::GameObject>> _explanations;  // the pages in order, wired

 protected:
  void OnEnable() override;

 private:
  int32_t PageCount() const { return static_cast<int32_t>(_explanations.size()); }
  void ShowPage(int32_t page, bool show) const;

  int32_t _index = 0;
};
