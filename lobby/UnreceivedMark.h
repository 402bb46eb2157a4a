#pragma once

#include <cstdint>

#include "platform/engine/Weak.h"
#include "platform/text/DateTime.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// The mark of a mail or payout line whose entry is not received yet: its image and the days left. It
// draws into its line's wired image and text, so it lives as long as the line.
class UnreceivedMark {
 public:
  UnreceivedMark(const platform::Weak<platform::ui::Image>& image,
                 const platform::Weak<platform::ui::Text>& remainText)
      : _image(image), _remainText(remainText) {}

  // A received entry hides the mark; any other shows it with the days left until `remainTime`.
  void Refresh(bool isReceive, platform::DateTime remainTime);
  void SetShown(bool show);
  // Each frame of an unreceived entry: true once its time has run out, else the days left kept current.
  bool RunsOut();

 private:
  void ShowRemainDays();

  const platform::Weak<platform::ui::Image>& _image;
  const platform::Weak<platform::ui::Text>& _remainText;
  platform::DateTime _remainTime = platform::DateTime::Now();
  int32_t _shownDays = -1;
};
