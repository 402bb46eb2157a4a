#include "lobby/RemainDays.h"

int32_t RemainDays(platform::DateTime remainTime, platform::DateTime now) {
  return (remainTime - now).Days();
}

std::string RemainDaysText(int32_t days) {
  return std::to_string(days) + (days > 1 ? " days" : " day");
}
