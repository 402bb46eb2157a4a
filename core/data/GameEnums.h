#pragma once

#include <cstdint>

// Result code of every game-server reply, the last-request code of the game-server client, and the row
// of the error text table. There is no value 2.
enum class ErrorCode : int32_t {
  None = -1,  // a request whose reply has not come yet
  OK = 0,
  SQL_ERR = 1,
  BAD_REQUEST = 3,
  UNKNOWN_ERR = 4,
  CURL_ERR = 5,
  // "ARLEADY" (here and below) is kept on purpose: the server's error table spells it so.
  ARLEADY_EXISTS = 100,
  NOT_ENOUGH_GOLD = 101,
  INVALID_NAME = 102,
  NOT_IN_BETTING_STATE = 103,
  NOT_ENOUGH_DIA = 104,
  WAIT_MORE = 105,
  INVALID_REPLY = 200,
  PRODUCT_NOT_FOUND = 201,
  ARLEADY_CONSUMED = 202,
  PURCHASE_CANCELED = 203,
  ARLEADY_TRANSACTED = 204,
  TRANSACTION_NOT_FOUND = 205,
  OVER_MAXBET_COINTOTAL = 300,
  FRIEND_LIST_MAX = 301,
  FRIEND_REQ_LIST_MAX = 302,
  FRIEND_REQ_LIST_MAX_OR_DUP = 303,
  FRIEND_LIST_MAX_OR_DUP = 304,
  FRIEND_NOT_FOUND = 305,
  FRIEND_REQ_NOT_FOUND = 306,
  FRIEND_ALREADY_FRIEND = 307,
  // The client's own codes, never a server's; their rows follow the last server row.
  REPLAY_REFUSED = 308,      // a replay the client cannot play
  BET_LIMITS_MISSING = 309,  // the stadium has no table row to bet against
};

// The shop's tabs; 0 to 2 are also the tab toggle's index. None keeps the tab that is selected.
enum class ShopType : int32_t { Dia = 0, Gold = 1, VIP = 2, None = 3 };

// The sign-in platform; a 16-bit value on the wire, an integer in the stored preference "platform".
enum class PlatformType : int32_t { Guest = 0, Google = 1, Facebook = 2, Velko = 3 };

// A stadium's state; an int on the wire.
enum class State : int32_t { IDLE = 0, BETTING = 1, RACING = 2 };

// A bet's type; a 16-bit value on the wire. The ticket lines show these names as they stand.
enum class BettingTypeEnum : int32_t { WIN = 0, SHOW = 1, QUINELLA = 2, EXACTA = 3 };

inline bool IsKnownState(int32_t value) {
  return value >= 0 && value <= 2;
}
inline bool IsKnownBettingType(int32_t value) {
  return value >= 0 && value <= 3;
}
