/*
 * Counts whole days and words them, preferring the localized row over built-in English.
 */
#include "lobby/RemainDays.h"

#include <string_view>

#include "core/tables/LocalizationManager.h"
#include "platform/text/Composite.h"

int32_t RemainDays(platform::DateTime remainTime, platform::DateTime now) {
  // One day and 23 hours gives 1; 23 hours gives 0.
  return (remainTime - now).Days();
}

std::string RemainDaysText(int32_t days) {
  // Zero and negative counts take the singular row too.
  const bool plural = days > 1;
  std::string_view format = plural ? "{0} days" : "{0} day";
  if (const LocalizationManager* texts = LocalizationManager::Existing()) {
    const std::string& row = texts->Text(LocalizationTable::UIText, plural ? kRemainDaysRow : kRemainDayRow);
    if (!row.empty()) format = row;
  }
  return platform::Format(format, days);
}
