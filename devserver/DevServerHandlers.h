#pragma once

// Shared by the DevServer handler files only.

#include <cstdint>

#include "core/data/GameEnums.h"
#include "devserver/DevServer.h"

namespace devserver_handlers {
inline int32_t Code(ErrorCode code) {
  return static_cast<int32_t>(code);
}
}  // namespace devserver_handlers

// Opens a handler: a scripted error wins, a player who has not logged on gets BAD_REQUEST, else OK.
// Declares `rule`, `me` and `code`; returns from the handler when the request is scripted away.
#define DEV_BEGIN(name)                                             \
  ReplyRule rule;                                                   \
  if (!Begin(host, name, rule)) return true;                        \
  Account* me = Me(host);                                           \
  ErrorCode code = rule.error ? static_cast<ErrorCode>(*rule.error) \
                   : me       ? ErrorCode::OK                       \
                              : ErrorCode::BAD_REQUEST
