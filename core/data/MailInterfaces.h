#pragma once

#include <cstdint>
#include <string>

#include "platform/text/DateTime.h"

class IMailLineSubscriber;
class IMailPageSubscriber;
class IPayoutLineSubscriber;
class IPayoutPageSubscriber;
class ITopbarSubscriber;

// One mail of the mail box.
class IMailData {
 public:
  virtual ~IMailData() = default;
  virtual bool IsSelect() const = 0;  // ticked for removal
  virtual int64_t MailNumber() const = 0;
  virtual const std::string& Title() const = 0;
  virtual const std::string& Writer() const = 0;
  virtual int64_t Gold() const = 0;
  virtual int32_t Dia() const = 0;
  virtual int32_t Mileage() const = 0;
  virtual const std::string& Contents() const = 0;
  virtual platform::DateTime CreateTime() const = 0;
  virtual platform::DateTime RemainingTime() const = 0;  // expired once the clock is later than this
  virtual bool IsReceive() const = 0;                    // received or expired
  virtual void SetObserver(IMailLineSubscriber* mailLineSub) = 0;
  virtual void ClearObserver() = 0;
};

// The mail box.
class IMailDataList {
 public:
  virtual ~IMailDataList() = default;
  virtual void SetMailPageObserver(IMailPageSubscriber* mailPageSub) = 0;
  virtual void ClearMailObserver() = 0;
  virtual void SetTopbarObserver(ITopbarSubscriber* topbarSub) = 0;
  virtual void ClearTopbarObserver() = 0;
  virtual bool IsMail() const = 0;  // a mail not yet received is in the box
};

// One payout of the payout box.
class IPayoutData {
 public:
  virtual ~IPayoutData() = default;
  virtual bool IsSelect() const = 0;  // ticked for removal
  virtual int64_t PayoutNumber() const = 0;
  virtual int16_t BettingType() const = 0;  // a BettingTypeEnum value
  virtual int16_t Round() const = 0;
  virtual int64_t Gold() const = 0;  // the amount won
  virtual int64_t Betgold() const = 0;
  virtual float Ratio() const = 0;
  virtual platform::DateTime CreateTime() const = 0;
  virtual platform::DateTime RemainingTime() const = 0;  // expired once the clock is later than this
  virtual bool IsReceive() const = 0;                    // received or expired
  virtual int16_t StadiumNumber() const = 0;
  virtual void SetObserver(IPayoutLineSubscriber* payoutLineSub) = 0;
  virtual void ClearObserver() = 0;
};

// The payout box.
class IPayoutDataList {
 public:
  virtual ~IPayoutDataList() = default;
  virtual void SetPayoutPageObserver(IPayoutPageSubscriber* payoutPageSub) = 0;
  virtual void ClearPayoutObserver() = 0;
  virtual void SetTopbarObserver(ITopbarSubscriber* topbarSub) = 0;
  virtual void ClearTopbarObserver() = 0;
  virtual bool IsPayout() const = 0;  // a payout not yet received is in the box
};

// Whether an item that runs out at remainingTime has run out at now: only once now is later.
inline bool IsTimeOver(platform::DateTime remainingTime, platform::DateTime now) {
  return now > remainingTime;
}
