/*
 * Holds the payout box and its entries, which views read through the interfaces while the writing
 * side uses the concrete classes and their public fields. A payout tells its own line about a
 * change, and the list tells the payout page and the top bar. Data changes and notifications are
 * separate steps, except in SetReceiveTimeOver, which also refreshes the line. Entries are shared,
 * so a pointer obtained earlier stays valid after its payout leaves the box, but it no longer
 * follows what the box does.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/data/LobbySubscribers.h"
#include "core/data/MailInterfaces.h"
#include "core/data/MailRecords.h"
#include "core/data/MailSubscribers.h"
#include "core/data/ObserverRef.h"

// One payout. Only the game state hub writes the fields.
class PayoutData final : public IPayoutData {
 public:
  // The times are OLE Automation dates; one out of range leaves the current local time.
  PayoutData(int64_t payoutNumber, int16_t type, int16_t round, int64_t gold, int64_t betGold, float ratio,
             double createTime, double remainingTime, bool isReceive, int16_t stadiumNumber);
  explicit PayoutData(const PayOut& payout);

  bool IsSelect() const override { return IsSelect_; }
  int64_t PayoutNumber() const override { return payoutNumber_; }
  int16_t BettingType() const override { return bettingType_; }
  int16_t Round() const override { return round_; }
  int64_t Gold() const override { return gold_; }
  int64_t Betgold() const override { return betGold_; }
  float Ratio() const override { return ratio_; }
  platform::DateTime CreateTime() const override { return createTime_; }
  platform::DateTime RemainingTime() const override { return remainingTime_; }
  bool IsReceive() const override { return isReceive_; }
  int16_t StadiumNumber() const override { return stadiumNumber_; }
  // There is one observer per payout, so setting another replaces the first.
  void SetObserver(IPayoutLineSubscriber* payoutLineSub) override { _iPayoutLineSub.Set(payoutLineSub); }
  void ClearObserver() override { _iPayoutLineSub.Clear(); }

  // Does nothing when no line is set or the line, being a scene component, has been destroyed.
  void RefreshPayoutLineGoldImage() const { _iPayoutLineSub.Call(&IPayoutLineSubscriber::RefreshGoldImage); }

  bool IsSelect_ = false;
  int64_t payoutNumber_ = 0;
  int16_t bettingType_ = 0;
  int16_t round_ = 0;
  int64_t gold_ = 0;
  int64_t betGold_ = 0;
  float ratio_ = 0.0f;
  // Must stay declared before remainingTime_: the constructor copies this field into that one, and
  // members are initialised in declaration order.
  platform::DateTime createTime_;
  platform::DateTime remainingTime_;
  bool isReceive_ = false;
  int16_t stadiumNumber_ = 0;
  ObserverRef<IPayoutLineSubscriber> _iPayoutLineSub;
};

// The payout box, the mail box's twin. Every operation by number acts on the first payout with it.
class PayoutDataList final : public IPayoutDataList {
 public:
  void SetPayoutPageObserver(IPayoutPageSubscriber* payoutPageSub) override {
    _iPayoutPageSub.Set(payoutPageSub);
  }
  // Leaves the top bar observer in place; the two are set and cleared independently.
  void ClearPayoutObserver() override { _iPayoutPageSub.Clear(); }
  void SetTopbarObserver(ITopbarSubscriber* topbarSub) override { _topbarSub.Set(topbarSub); }
  void ClearTopbarObserver() override { _topbarSub.Clear(); }
  bool IsPayout() const override;

  int32_t PayoutListCount() const { return static_cast<int32_t>(_payoutDataList.size()); }
  std::shared_ptr<PayoutData> GetPayoutData(int32_t index) const;          // null outside the box
  std::shared_ptr<PayoutData> FindPayoutData(int64_t payoutNumber) const;  // null when absent
  void SetPayoutData(const std::vector<PayOut>& payouts);
  void AddPayoutData(const PayOut& payout);  // in front of all others
  void SetSelect(int64_t payoutNumber, bool enable);
  // Applies to every payout, received ones included.
  void AllCheckPayout(bool isCheck);
  // Marks the payout received without credit and refreshes its line.
  void SetReceiveTimeOver(int64_t payoutNumber);
  void RemovePayoutData(int64_t payoutNumber);
  // Keeps both observers and calls neither.
  void ClearPayoutData() { _payoutDataList.clear(); }

  void RefreshPayoutPage() const { _iPayoutPageSub.Call(&IPayoutPageSubscriber::RefreshPayoutPage); }
  void RefreshList() const { _iPayoutPageSub.Call(&IPayoutPageSubscriber::RefreshList); }
  void RefreshTopbarPayoutNotice() const { _topbarSub.Call(&ITopbarSubscriber::RefreshPayoutNotice); }

  // The order matters to GetPayoutData, whose indexes shift by one when AddPayoutData inserts in
  // front, whereas payout numbers stay the same.
  std::vector<std::shared_ptr<PayoutData>> _payoutDataList;
  ObserverRef<IPayoutPageSubscriber> _iPayoutPageSub;
  ObserverRef<ITopbarSubscriber> _topbarSub;
};
