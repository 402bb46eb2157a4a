/*
 * Fills the pop-up with the player's own figures whenever it is enabled. Awake takes the address
 * of the game data's detail once, and OnEnable reads through it again each time, so changed
 * figures appear at the next opening and not while the pop-up stays open.
 */
#include "lobby/MyDetailPopupSubscriber.h"

#include "core/data/GameDataManager.h"
#include "core/sound/PortraitManager.h"
#include "lobby/FriendViews.h"
#include "platform/engine/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Ui.h"

using namespace friend_views;

void MyDetailPopupSubscriber::Awake() {
  if (GameDataManager* data = GameDataManager::Instance()) _myDetailData = &data->UserDetailData();
}

void MyDetailPopupSubscriber::OnEnable() {
  if (_myDetailData == nullptr) return;
  const IFriendDetailData& detail = *_myDetailData;
  if (platform::ui::RawImage* image = _portraitImage.Get()) {
    const PortraitManager* portraits = PortraitManager::Instance();
    // Without a portrait manager the picture is set to null, so no face from an earlier showing is
    // left.
    image->SetTexture(portraits != nullptr ? portraits->GetPortrait(detail.FaceIndex()) : nullptr);
  }
  SetText(_nickNameText, detail.NickName());
  ShowRank(_rankText, _unknownObject, detail.ZortaRank());
  SetText(_zortaCoinText, platform::FormatN0(detail.ZortaCoin()));
  SetText(_earningRateText, platform::FormatPercent(detail.EariningRate()));
  SetText(_accruedPrizeText, platform::FormatN0(detail.AccruedPrize()));
  SetText(_winText, platform::FormatPercent(detail.Win()));
  SetText(_showText, platform::FormatPercent(detail.Show()));
  SetText(_quinellaText, platform::FormatPercent(detail.Quinella()));
  SetText(_exactaText, platform::FormatPercent(detail.Exacta()));
}

void MyDetailPopupSubscriber::OnClose() {
  PlayEffect(EffectEnum::PageChange);
  // The object is only deactivated and keeps its data pointer, so the next activation can fill it
  // again.
  GetGameObject().SetActive(false);
}
