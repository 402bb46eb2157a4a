#pragma once

#include <cstdint>
#include <memory>

#include "core/data/MailSubscribers.h"
#include "core/ui/AScrollObject.h"
#include "lobby/UnreceivedMark.h"
#include "platform/engine/Weak.h"

class IMailData;
namespace platform::ui {
class Image;
class Text;
class Toggle;
}  // namespace platform::ui

// One pooled line of the mail page: title, creation time, the reward mark and the days left while the
// mail is not received, and the removal tick. A line that finds its mail run out marks it received.
class MailLineSubscriber : public AScrollObject, public IMailLineSubscriber {
 public:
  void RefreshScroll(int32_t index) override;
  void RefreshItemImage() override;
  void Initialize(int32_t index, IMailPageSubscriber* mailPageSub);
  void OnSelect();
  void OnCheckRemoveMail(bool isCheck);
  void OnCheckRefresh(bool isCheck);

  const IMailData* MailData() const { return _mailData.get(); }

  // Wired in the template.
  platform::Weak<platform::ui::Toggle> _removeToggle;
  platform::Weak<platform::ui::Text> _titleText;
  platform::Weak<platform::ui::Text> _timeText;
  platform::Weak<platform::ui::Image> _itemImage;
  platform::Weak<platform::ui::Text> _remainText;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::shared_ptr<IMailData> _mailData;
  IMailPageSubscriber* _mailPageSub = nullptr;
  UnreceivedMark _mark{_itemImage, _remainText};
};
