#pragma once

#include <cstdint>
#include <string>

// The player's account in the logon reply. Dates are OLE Automation dates (days since 1899-12-30).
// Fields the client does not use are kept so that the wire stays aligned.
struct User {
  std::string nickname_;
  bool termsAgreement_ = false;
  double recentDisconnection_ = 0.0;  // carried, unused
  double recentRecharging_ = 0.0;     // from then on the next free-coin recharge is available
  int64_t gold_ = 0;
  int32_t dia_ = 0;
  int32_t silver_ = 0;  // carried, unused
  int32_t ruby_ = 0;    // carried, unused
  int32_t mileage_ = 0;
  int64_t accruedPrizeGold_ = 0;  // carried, unused
  int64_t totalSpentGold_ = 0;    // carried, unused
  int32_t winPredictionNumber_ = 0;
  int32_t winBettingNumber_ = 0;
  int32_t showPredictionNumber_ = 0;
  int32_t showBettingNumber_ = 0;
  int32_t quinellaPredictionNumber_ = 0;
  int32_t quinellaBettingNumber_ = 0;
  int32_t exactaPredictionNumber_ = 0;
  int32_t exactaBettingNumber_ = 0;
};
