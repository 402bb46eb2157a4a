#pragma once

#include <cstdint>
#include <string>

// What receiving a mail gives.
struct Reward {
  int64_t gold_ = 0;
  int32_t dia_ = 0;
  int32_t mileage_ = 0;
};

// One mail. Dates are OLE Automation dates.
struct Mail {
  int64_t mailNo_ = 0;
  std::string title_;
  std::string writer_;
  Reward reward_;
  std::string contents_;
  double createdAt_ = 0.0;
  double remainingAt_ = 0.0;  // when the mail runs out
  bool received_ = false;
};

// One payout of a won bet. Dates are OLE Automation dates.
struct PayOut {
  int64_t no_ = 0;
  int16_t type_ = 0;  // a BettingTypeEnum value
  int16_t round_ = 0;
  int64_t gold_ = 0;  // the gold paid
  int64_t bet_gold_ = 0;
  float payout_ratio_ = 0.0f;
  double date_ = 0.0;
  double remainingAt_ = 0.0;  // when the payout runs out
  bool received_ = false;
  int16_t stadiumNo_ = 0;
};
