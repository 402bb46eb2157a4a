#pragma once

#include <cstdint>
#include <string>

// The lobby's mail page.
class IMailPageSubscriber {
 public:
  virtual ~IMailPageSubscriber() = default;
  // A mail line was selected.
  virtual void SetContents(int64_t mailNumber, bool isReceive, const std::string& text, int64_t gold,
                           int64_t dia, int64_t mileage) = 0;
  virtual void RefreshMailPage() = 0;  // after the mail list, a receipt, receive-all or a removal run
  virtual void RefreshList() = 0;      // after the mail list and a removal run
  virtual void AddRemoveMailNumber(int64_t mailNumber) = 0;     // a line's removal tick turned on
  virtual void RemoveRemoveMailNumber(int64_t mailNumber) = 0;  // a line's removal tick turned off
};

// One line of the mail page.
class IMailLineSubscriber {
 public:
  virtual ~IMailLineSubscriber() = default;
  virtual void RefreshItemImage() = 0;  // the line's mail was received or ran out
};

// The lobby's payout page.
class IPayoutPageSubscriber {
 public:
  virtual ~IPayoutPageSubscriber() = default;
  // A payout line was selected.
  virtual void SetContents(int64_t payoutNumber, bool isReceive, const std::string& text, int64_t gold) = 0;
  virtual void RefreshPayoutPage() = 0;  // after a receipt, receive-all or a removal run
  virtual void RefreshList() = 0;        // after a removal run
  virtual void AddRemovePayoutNumber(int64_t payoutNumber) = 0;     // a line's removal tick turned on
  virtual void RemoveRemovePayoutNumber(int64_t payoutNumber) = 0;  // a line's removal tick turned off
};

// One line of the payout page.
class IPayoutLineSubscriber {
 public:
  virtual ~IPayoutLineSubscriber() = default;
  virtual void RefreshGoldImage() = 0;  // the line's payout was received or ran out
};
