#pragma once

#include <cstdint>

// The paddock's top bar.
class IReadyTopbarSubscriber {
 public:
  virtual ~IReadyTopbarSubscriber() = default;
  virtual void RefreshMoney() = 0;  // right after every lobby top bar money refresh
};

// The betting page.
class IBettingSubscriber {
 public:
  virtual ~IBettingSubscriber() = default;
  virtual void RefreshOdds() = 0;                           // an odds push arrived
  virtual void RefreshList() = 0;                           // the unplaced tickets were reset
  virtual void RefreshAddScrollItem(int32_t count) = 0;     // a ticket was added; count after it
  virtual void RefreshRemoveScrollItem(int32_t count) = 0;  // a ticket was removed; count after it
};

// One ticket line of the betting page.
class IBettingBoxSubscriber {
 public:
  virtual ~IBettingBoxSubscriber() = default;
  virtual void RefreshBetting() = 0;  // the server accepted this ticket
  virtual void RefreshOdds() = 0;     // an odds push gave this ticket new odds
};
