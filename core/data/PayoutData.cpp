/*
 * Turns payout records into shared payout objects and looks them up by index or by a linear search
 * on the payout number. A lookup that finds nothing gives null, and the operations by number then
 * do nothing. Changes to the list do not call the page or top bar observers, so a caller that
 * wants those views updated calls the Refresh methods afterwards.
 */
#include "core/data/PayoutData.h"

#include <algorithm>

#include "core/data/OADate.h"

PayoutData::PayoutData(int64_t payoutNumber, int16_t type, int16_t round, int64_t gold, int64_t betGold,
                       float ratio, double createTime, double remainingTime, bool isReceive,
                       int16_t stadiumNumber)
    : payoutNumber_(payoutNumber),
      bettingType_(type),
      round_(round),
      gold_(gold),
      betGold_(betGold),
      ratio_(ratio),
      createTime_(platform::DateTime::Now()),
      remainingTime_(createTime_),
      isReceive_(isReceive),
      stadiumNumber_(stadiumNumber) {
  // Both fields hold the same current time at this point, so a rejected remainingTime does not
  // fall back to the creation date. Such a payout counts as run out as soon as the clock moves on.
  AssignOADate(createTime_, createTime);
  AssignOADate(remainingTime_, remainingTime);
}

PayoutData::PayoutData(const PayOut& payout)
    : PayoutData(payout.no_, payout.type_, payout.round_, payout.gold_, payout.bet_gold_,
                 payout.payout_ratio_, payout.date_, payout.remainingAt_, payout.received_,
                 payout.stadiumNo_) {}

bool PayoutDataList::IsPayout() const {
  // Only the flag counts, not the clock: a payout past its remaining time still makes this true
  // until SetReceiveTimeOver marks it. An empty box gives false.
  return std::any_of(_payoutDataList.begin(), _payoutDataList.end(),
                     [](const auto& payout) { return !payout->isReceive_; });
}

std::shared_ptr<PayoutData> PayoutDataList::GetPayoutData(int32_t index) const {
  if (index < 0 || index >= PayoutListCount()) return nullptr;
  return _payoutDataList[static_cast<size_t>(index)];
}

std::shared_ptr<PayoutData> PayoutDataList::FindPayoutData(int64_t payoutNumber) const {
  const auto found =
      std::find_if(_payoutDataList.begin(), _payoutDataList.end(),
                   [payoutNumber](const auto& payout) { return payout->payoutNumber_ == payoutNumber; });
  return found == _payoutDataList.end() ? nullptr : *found;
}

void PayoutDataList::SetPayoutData(const std::vector<PayOut>& payouts) {
  // The new objects start unticked and without a line observer, even for numbers that were in the
  // box before.
  _payoutDataList.clear();
  _payoutDataList.reserve(payouts.size());
  for (const PayOut& payout : payouts) _payoutDataList.push_back(std::make_shared<PayoutData>(payout));
}

void PayoutDataList::AddPayoutData(const PayOut& payout) {
  // Duplicate numbers are not checked; a repeated one in front hides the older payout from every
  // operation by number.
  _payoutDataList.insert(_payoutDataList.begin(), std::make_shared<PayoutData>(payout));
}

void PayoutDataList::SetSelect(int64_t payoutNumber, bool enable) {
  if (auto payout = FindPayoutData(payoutNumber)) payout->IsSelect_ = enable;
}

void PayoutDataList::AllCheckPayout(bool isCheck) {
  for (const auto& payout : _payoutDataList) payout->IsSelect_ = isCheck;
}

void PayoutDataList::SetReceiveTimeOver(int64_t payoutNumber) {
  auto payout = FindPayoutData(payoutNumber);
  if (!payout) return;
  // Set before the refresh, so that the line already reads the new state when it is called.
  payout->isReceive_ = true;
  payout->RefreshPayoutLineGoldImage();
}

void PayoutDataList::RemovePayoutData(int64_t payoutNumber) {
  const auto found =
      std::find_if(_payoutDataList.begin(), _payoutDataList.end(),
                   [payoutNumber](const auto& payout) { return payout->payoutNumber_ == payoutNumber; });
  if (found != _payoutDataList.end()) _payoutDataList.erase(found);
}
