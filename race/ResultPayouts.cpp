/*
 * Works out what the placed tickets earn: Compute reads the lanes of the first three places, adds
 * each winning ticket's stake to its row, then multiplies each row by its ratio and sums the
 * payouts. A ticket counts towards one row at most, and losing tickets leave no trace in the
 * result.
 */
#include "race/ResultPayouts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/data/GameDataManager.h"
#include "core/data/ReplayInterfaces.h"

namespace {

// The stake as a float times the ratio, cut towards zero; what cannot be held stays 0.
int64_t Payout(int64_t stake, float ratio) {
  // A stake of 3 at ratio 1.5 gives 4.5 and pays 4. A float has 24 significant bits, so stakes
  // above 16,777,216 may be rounded before the multiplication.
  const float product = static_cast<float>(stake) * ratio;
  if (!std::isfinite(product) || product <= 0.0f) return 0;
  // The int64 maximum rounds up to 2^63 as a float, a value int64_t cannot hold; hence >= rather
  // than >, since casting it would be undefined.
  if (product >= static_cast<float>(std::numeric_limits<int64_t>::max())) return 0;
  return static_cast<int64_t>(product);
}

// Adds two non-negative amounts, holding at the largest one rather than wrapping.
int64_t SaturatingAdd(int64_t sum, int64_t amount) {
  if (amount <= 0) return sum;
  // Compares by subtraction because sum + amount could itself overflow.
  if (sum > std::numeric_limits<int64_t>::max() - amount) return std::numeric_limits<int64_t>::max();
  return sum + amount;
}

}  // namespace

ResultPayouts ResultPayouts::Compute(const GameDataManager& data) {
  ResultPayouts result;
  const IRecordDataList& records = data.IRecordDataList_();
  for (int32_t k = 0; k < 3; ++k) {
    if (auto record = records.GetRecordData(k))
      result.places[static_cast<std::size_t>(k)] = record->LaneNumber();
  }
  const int16_t first = result.places[0];
  const int16_t second = result.places[1];
  const int16_t third = result.places[2];
  // A quinella ignores finishing order but expects the ticket's smaller lane first: with lanes 7
  // and 3 in front, the ticket (3, 7) matches. A missing place makes lo 0, which rules the row
  // out.
  const int16_t lo = std::min(first, second);
  const int16_t hi = std::max(first, second);

  for (int32_t i = 0; i < data.UserBettingDataCount(); ++i) {
    auto ticket = data.GetUserBettingData(i);
    if (ticket == nullptr || !ticket->IsBetting()) continue;
    const int16_t a = ticket->FirstNumber();
    const int16_t b = ticket->SecondNumber();
    int32_t row = -1;
    switch (ticket->BettingType()) {
      case BettingTypeEnum::WIN:
        if (first != 0 && a == first) row = WinRow;
        break;
      case BettingTypeEnum::SHOW:
        if (first != 0 && a == first)
          row = Show1Row;
        else if (second != 0 && a == second)
          row = Show2Row;
        else if (third != 0 && a == third)
          row = Show3Row;
        break;
      case BettingTypeEnum::QUINELLA:
        if (lo != 0 && a == lo && b == hi) row = QuinellaRow;
        break;
      case BettingTypeEnum::EXACTA:
        if (first != 0 && second != 0 && a == first && b == second) row = ExactaRow;
        break;
      default:
        break;
    }
    // Stakes are pooled before the ratio applies, so the fraction is cut once per row: two tickets
    // of 1 at 1.5 pay 3, not 1 + 1.
    if (row >= 0) result.lines[static_cast<std::size_t>(row)].stake += ticket->BettingGold();
  }

  const IPayoutRatioData& ratios = data.IPayoutRatioData_();
  const std::vector<float>& shows = ratios.Show();
  const auto show = [&](std::size_t k) { return k < shows.size() ? shows[k] : 0.0f; };
  result.lines[WinRow].ratio = ratios.Win();
  result.lines[Show1Row].ratio = show(0);
  result.lines[Show2Row].ratio = show(1);
  result.lines[Show3Row].ratio = show(2);
  result.lines[QuinellaRow].ratio = ratios.Quinella();
  result.lines[ExactaRow].ratio = ratios.Exacta();
  for (Line& line : result.lines) {
    line.payout = Payout(line.stake, line.ratio);
    result.total = SaturatingAdd(result.total, line.payout);
  }
  return result;
}
