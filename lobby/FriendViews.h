#pragma once

#include <cstdint>
#include <string_view>

#include "core/sound/SoundEnums.h"
#include "platform/engine/Weak.h"

class IFriendDetailData;
namespace platform {
class GameObject;
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace platform

// What the friend page's lines, search result and detail panels draw alike.
namespace friend_views {

// A rank of 0 or less shows the no-rank mark in place of the number.
void ShowRank(const platform::Weak<platform::ui::Text>& rankText,
              const platform::Weak<platform::GameObject>& unknownMark, int16_t rank);
void ShowOnline(const platform::Weak<platform::GameObject>& onlineMark,
                const platform::Weak<platform::GameObject>& offlineMark, bool online);
void SetText(const platform::Weak<platform::ui::Text>& text, std::string_view value);
void SetShown(const platform::Weak<platform::GameObject>& object, bool shown);
void PlayEffect(EffectEnum effect);
// Whether `detail` is the player a line of the panel asked for (`askedUserNo`, cleared once it came): a
// detail asked for elsewhere, or one that came late, leaves the panel alone.
bool TakeAskedDetail(const IFriendDetailData* detail, int64_t& askedUserNo);

}  // namespace friend_views

// The fields both detail panels share, and how they fill them. The portrait is left to each panel.
class FriendDetailPanel {
 public:
  virtual ~FriendDetailPanel() = default;

  platform::Weak<platform::ui::RawImage> _portraitImage;
  platform::Weak<platform::ui::Text> _nickNameText;
  platform::Weak<platform::ui::Text> _zortaRankText;
  platform::Weak<platform::GameObject> _unknownObject;
  platform::Weak<platform::ui::Text> _logoutTimeText;
  platform::Weak<platform::ui::Text> _zortaCoinText;
  platform::Weak<platform::ui::Text> _earningRateText;
  platform::Weak<platform::ui::Text> _accruedPrizeText;

 protected:
  void FillCommon(const IFriendDetailData& detail);
  int64_t _userNo = 0;
};
