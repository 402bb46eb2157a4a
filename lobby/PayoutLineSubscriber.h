#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/MailSubscribers.h"
#include "core/ui/AScrollObject.h"
#include "lobby/UnreceivedMark.h"
#include "platform/engine/Weak.h"

class IPayoutData;
namespace platform::ui {
class Image;
class Text;
class Toggle;
}  // namespace platform::ui

// One pooled line of the payout page: the bet type, round and date as its title, the creation time,
// the gold mark and days left while not received, and the removal tick.
class PayoutLineSubscriber : public AScrollObject, public IPayoutLineSubscriber {
 public:
  void RefreshScroll(int32_t index) override;
  void RefreshGoldImage() override;
  void Initialize(int32_t index, IPayoutPageSubscriber* payoutPageSub);
  void OnSelect();
  void OnCheckRemovePayout(bool isCheck);
  void OnCheckRefresh(bool isCheck);

  const IPayoutData* PayoutData() const { return _iPayoutData.get(); }

  // Wired in the template.
  platform::Weak<platform::ui::Toggle> _removeToggle;
  platform::Weak<platform::ui::Text> _titleText;
  platform::Weak<platform::ui::Text> _timeText;
  platform::Weak<platform::ui::Image> _goldImage;
  platform::Weak<platform::ui::Text> _remainText;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::shared_ptr<IPayoutData> _iPayoutData;
  IPayoutPageSubscriber* _iPayoutPageSub = nullptr;
  UnreceivedMark _mark{_goldImage, _remainText};
};

// Message row 3 for WIN, 4 for SHOW, 5 for QUINELLA and 6 for any other bet type.
std::string BettingTypeName(int16_t bettingType);
// The payout contents: message row 2 with the amount, bet type, round, date, stadium name row, stake
// and ratio.
std::string PayoutContents(const IPayoutData& payout);
