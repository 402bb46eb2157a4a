/*
 * Drawing helpers shared by the friend page's lines, search result and detail panels, plus the
 * test that matches an arriving detail to the panel that asked. Each helper skips a weak reference
 * whose object is gone, so callers need no checks of their own.
 */
#include "lobby/FriendViews.h"

#include <string>

#include "core/data/FriendInterfaces.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/text/DateFormat.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

namespace friend_views {

// Number and mark are never both switched on: rank 12 writes "12" and hides the mark, while rank 0
// hides the number, whose old text stays unseen.
void ShowRank(const platform::Weak<platform::ui::Text>& rankText,
              const platform::Weak<platform::GameObject>& unknownMark, int16_t rank) {
  const bool ranked = rank > 0;
  if (platform::ui::Text* text = rankText.Get()) {
    if (ranked) text->SetText(std::to_string(rank));
    text->GetGameObject().SetActive(ranked);
  }
  SetShown(unknownMark, !ranked);
}

void ShowOnline(const platform::Weak<platform::GameObject>& onlineMark,
                const platform::Weak<platform::GameObject>& offlineMark, bool online) {
  SetShown(onlineMark, online);
  SetShown(offlineMark, !online);
}

void SetText(const platform::Weak<platform::ui::Text>& text, std::string_view value) {
  if (platform::ui::Text* label = text.Get()) label->SetText(std::string(value));
}

void SetShown(const platform::Weak<platform::GameObject>& object, bool shown) {
  if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

void PlayEffect(EffectEnum effect) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(effect);
}

// If 41 was asked for and 52 arrives, the result is false and 41 is still awaited; when 41 comes,
// the number is reset to 0 and the result is true.
bool TakeAskedDetail(const IFriendDetailData* detail, int64_t& askedUserNo) {
  if (detail == nullptr || askedUserNo == 0 || detail->UserNo() != askedUserNo) return false;
  askedUserNo = 0;
  return true;
}

}  // namespace friend_views

void FriendDetailPanel::FillCommon(const IFriendDetailData& detail) {
  using namespace friend_views;
  // The panels' accept and delete buttons act on this number, so it is stored along with the texts
  // it belongs to.
  _userNo = detail.UserNo();
  SetText(_nickNameText, detail.NickName());
  ShowRank(_zortaRankText, _unknownObject, detail.ZortaRank());
  SetText(_logoutTimeText, platform::FormatDateHourMinuteSecond(detail.LogoutTime()));
  SetText(_zortaCoinText, platform::FormatN0(detail.ZortaCoin()));
  SetText(_earningRateText, platform::FormatPercent(detail.EariningRate()));
  SetText(_accruedPrizeText, platform::FormatN0(detail.AccruedPrize()));
}
