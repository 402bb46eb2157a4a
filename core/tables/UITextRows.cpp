/*
 * Exact, case-sensitive name lookup plus a text read with a fallback; an unknown style gives row
 * 0, which UITextOr turns into the fallback.
 */
#include "core/tables/UITextRows.h"

#include <array>
#include <utility>

int32_t HorseKindRow(std::string_view kind) {
  static constexpr std::array<std::pair<std::string_view, int32_t>, 4> kRows{{
      {"Runner", kRunnerKindRow},
      {"Front runner", kFrontRunnerKindRow},
      {"Closer", kCloserKindRow},
      {"Stalker", kStalkerKindRow},
  }};
  for (const auto& [name, row] : kRows)
    if (name == kind) return row;
  return 0;
}

std::string UITextOr(const LocalizationManager& texts, int32_t row, std::string_view fallback) {
  // Zero and negative rows skip the table lookup altogether.
  if (row > 0) {
    const std::string& text = texts.Text(LocalizationTable::UIText, row);
    if (!text.empty()) return text;
  }
  return std::string(fallback);
}
