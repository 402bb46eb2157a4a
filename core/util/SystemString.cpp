/*
 * Sets the teens aside before looking at the last digit: 112 ends in 12 and gives "112th", while
 * 122 gives "122nd".
 */
#include "core/util/SystemString.h"

std::string SystemString::GetOrdinal(int32_t num) {
  std::string text = std::to_string(num);
  if (num <= 0) return text;
  const int32_t lastTwo = num % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
  switch (num % 10) {
    case 1:
      return text + "st";
    case 2:
      return text + "nd";
    case 3:
      return text + "rd";
    default:
      return text + "th";
  }
}
