#pragma once

#include "core/data/GameEnums.h"

// A bet type's name as the ticket lines and the race page show it; empty for a value out of range.
constexpr const char* TicketTypeName(BettingTypeEnum type) {
  switch (type) {
    case BettingTypeEnum::WIN:
      return "WIN";
    case BettingTypeEnum::SHOW:
      return "SHOW";
    case BettingTypeEnum::QUINELLA:
      return "QUINELLA";
    case BettingTypeEnum::EXACTA:
      return "EXACTA";
  }
  return "";
}
