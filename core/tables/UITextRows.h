#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/tables/LocalizationManager.h"

// UI text rows that code names (layouts name theirs in the templates; content/localization/ROWS.md).
inline constexpr int32_t kRunnerKindRow = 99;  // the horse table's running styles, 99 to 102
inline constexpr int32_t kFrontRunnerKindRow = 100;
inline constexpr int32_t kCloserKindRow = 101;
inline constexpr int32_t kStalkerKindRow = 102;
inline constexpr int32_t kCountDownGoRow = 104;  // the count-down's last word

// The UI text row of a running style as the horse table writes it ("Runner", "Front runner", "Closer",
// "Stalker"); 0 for any other.
int32_t HorseKindRow(std::string_view kind);

// UI text row `row`, or `fallback` where the table has no text for it (a row 0, or the bundle texts
// not loaded).
std::string UITextOr(const LocalizationManager& texts, int32_t row, std::string_view fallback);

// A running style in the player's language; the table's own word where the style has no text.
inline std::string HorseKindText(const LocalizationManager& texts, const std::string& kind) {
  return UITextOr(texts, HorseKindRow(kind), kind);
}

// The same onto a label, with the UI text table's font rule.
template <typename Label>
void ShowHorseKind(const LocalizationManager& texts, Label& label, const std::string& kind) {
  texts.ChangeFont(label);
  label.SetText(HorseKindText(texts, kind));
}
