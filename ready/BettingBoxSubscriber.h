#pragma once

#include <cstdint>
#include <memory>

#include "core/data/ReadySubscribers.h"
#include "core/ui/AScrollObject.h"
#include "platform/engine/Weak.h"

namespace platform::ui {
class Button;
class Image;
class Text;
}  // namespace platform::ui
class IUserBettingData;

// What a ticket line asks of its page.
class IBettingGold {
 public:
  virtual ~IBettingGold() = default;
  virtual void CancelBetting(int64_t gold, uint64_t bettingID) = 0;
};

// One recycled line of the betting page's ticket list. It observes the ticket it shows and nothing
// else: rebinding or hiding the line leaves its old ticket, so a placement never greys another line.
class BettingBoxSubscriber : public AScrollObject, public IBettingBoxSubscriber {
 public:
  void Initialize(IBettingGold* bettingGold) { _bettingGold = bettingGold; }
  void RefreshScroll(int32_t index) override;
  void RefreshBetting() override;
  void RefreshOdds() override;
  void OnCancel();

  const IUserBettingData* Ticket() const { return _userBettingData.get(); }

  platform::Weak<platform::ui::Image> _backgroundImage;
  platform::Weak<platform::ui::Text> _ticketTypeText;
  platform::Weak<platform::ui::Text> _firstNumberText;
  platform::Weak<platform::ui::Text> _secondNumberText;
  platform::Weak<platform::ui::Text> _oddsText;
  platform::Weak<platform::ui::Text> _bettingGoldText;
  platform::Weak<platform::ui::Button> _cancelButton;

 protected:
  void OnDisable() override;

 private:
  void Forget();
  void ShowPlaced(bool placed);

  std::shared_ptr<IUserBettingData> _userBettingData;
  IBettingGold* _bettingGold = nullptr;
};
