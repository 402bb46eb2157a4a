#pragma once

#include <array>
#include <cstdint>

class IPayoutRatioData;
class IRecordDataList;
class IUserBettingDataList;
class GameDataManager;

// What the player's placed tickets pay on a finished race: one row per paying bet kind, in the
// popup's order Win, Show of places 1 to 3, Quinella, Exacta.
struct ResultPayouts {
  enum Row : int32_t { WinRow = 0, Show1Row, Show2Row, Show3Row, QuinellaRow, ExactaRow, RowCount };

  struct Line {
    float ratio = 0.0f;
    int64_t stake = 0;
    int64_t payout = 0;
  };

  // Lanes of places 1, 2 and 3; 0 where the race has no such record.
  std::array<int16_t, 3> places{};
  std::array<Line, RowCount> lines{};
  int64_t total = 0;

  // A place without a record counts as lane 0, which no ticket names; a ratio missing from the
  // shows list counts as 0.
  static ResultPayouts Compute(const GameDataManager& data);
};
