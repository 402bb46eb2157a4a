/*
 * Shows or hides a line's mark and keeps its days-left text current: Refresh sets the end time,
 * which RunsOut then checks each frame.
 */
#include "lobby/UnreceivedMark.h"

#include "core/data/MailInterfaces.h"
#include "core/util/SystemTime.h"
#include "lobby/RemainDays.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

void UnreceivedMark::Refresh(bool isReceive, platform::DateTime remainTime) {
  if (isReceive) {
    SetShown(false);
    return;
  }
  SetShown(true);
  _remainTime = remainTime;
  // Forgets the number last written, so a line reused for another entry writes its text even if
  // both have, say, 3 days left.
  _shownDays = -1;
  ShowRemainDays();
}

void UnreceivedMark::SetShown(bool show) {
  if (platform::ui::Image* mark = _image.Get()) mark->SetEnabled(show);
  if (platform::ui::Text* remain = _remainText.Get()) remain->SetEnabled(show);
}

bool UnreceivedMark::RunsOut() {
  if (IsTimeOver(_remainTime, SystemTime::Now())) return true;
  ShowRemainDays();
  return false;
}

void UnreceivedMark::ShowRemainDays() {
  const int32_t days = RemainDays(_remainTime, SystemTime::Now());
  if (days == _shownDays) return;  // the text changes once a day, not every frame
  _shownDays = days;
  if (platform::ui::Text* remain = _remainText.Get()) remain->SetText(RemainDaysText(days));
}
