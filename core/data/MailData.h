#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/LobbySubscribers.h"
#include "core/data/MailInterfaces.h"
#include "core/data/MailRecords.h"
#include "core/data/MailSubscribers.h"
#include "core/data/ObserverRef.h"

// One mail. Only the game state hub writes the fields.
class MailData final : public IMailData {
 public:
  // The times are OLE Automation dates; one out of range leaves the current local time.
  MailData(int64_t mailNumber, std::string title, std::string writer, int64_t gold, int32_t dia,
           int32_t mileage, std::string contents, double createTime, double remainingTime, bool isReceive);
  explicit MailData(const Mail& mail);

  bool IsSelect() const override { return IsSelect_; }
  int64_t MailNumber() const override { return mailNumber_; }
  const std::string& Title() const override { return title_; }
  const std::string& Writer() const override { return writer_; }
  int64_t Gold() const override { return gold_; }
  int32_t Dia() const override { return dia_; }
  int32_t Mileage() const override { return mileage_; }
  const std::string& Contents() const override { return contents_; }
  platform::DateTime CreateTime() const override { return createTime_; }
  platform::DateTime RemainingTime() const override { return remainingTime_; }
  bool IsReceive() const override { return isReceive_; }
  void SetObserver(IMailLineSubscriber* mailLineSub) override { _mailLineSub.Set(mailLineSub); }
  void ClearObserver() override { _mailLineSub.Clear(); }

  void RefreshMailLineItemImage() const { _mailLineSub.Call(&IMailLineSubscriber::RefreshItemImage); }

  bool IsSelect_ = false;
  int64_t mailNumber_ = 0;
  std::string title_;
  std::string writer_;
  int64_t gold_ = 0;
  int32_t dia_ = 0;
  int32_t mileage_ = 0;
  std::string contents_;
  platform::DateTime createTime_;
  platform::DateTime remainingTime_;
  bool isReceive_ = false;
  ObserverRef<IMailLineSubscriber> _mailLineSub;
};

// The mail box: after a full list in the list's order, pushed mails in front. Only the game state hub
// calls the operations; every operation by number acts on the first mail with that number.
class MailDataList final : public IMailDataList {
 public:
  void SetMailPageObserver(IMailPageSubscriber* mailPageSub) override { _mailPageSub.Set(mailPageSub); }
  void ClearMailObserver() override { _mailPageSub.Clear(); }
  void SetTopbarObserver(ITopbarSubscriber* topbarSub) override { _topbarSub.Set(topbarSub); }
  void ClearTopbarObserver() override { _topbarSub.Clear(); }
  bool IsMail() const override;

  int32_t MailListCount() const { return static_cast<int32_t>(_mailDataList.size()); }
  std::shared_ptr<MailData> GetMailData(int32_t index) const;        // null outside the box
  std::shared_ptr<MailData> FindMailData(int64_t mailNumber) const;  // null when absent
  void SetMailData(const std::vector<Mail>& mails);
  void AddMailData(const Mail& mail);  // in front of all others
  void SetSelect(int64_t mailNumber, bool enable);
  void AllCheckMail(bool isCheck);
  // Marks the mail received without credit and refreshes its line.
  void SetReceiveTimeOver(int64_t mailNumber);
  void RemoveMailData(int64_t mailNumber);
  void ClearMailData() { _mailDataList.clear(); }

  void RefreshMailPage() const { _mailPageSub.Call(&IMailPageSubscriber::RefreshMailPage); }
  void RefreshList() const { _mailPageSub.Call(&IMailPageSubscriber::RefreshList); }
  void RefreshTopbarMailNotice() const { _topbarSub.Call(&ITopbarSubscriber::RefreshMailNotice); }

  std::vector<std::shared_ptr<MailData>> _mailDataList;
  ObserverRef<IMailPageSubscriber> _mailPageSub;
  ObserverRef<ITopbarSubscriber> _topbarSub;
};
