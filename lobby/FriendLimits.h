#pragma once

#include <cstdint>

#include "core/data/FriendInterfaces.h"

// The friend limit the page checks before it sends anything.
inline constexpr int32_t kMaxFriends = 50;

// Message rows of the friend page's boxes.
inline constexpr int32_t kRequestSentRow = 18;
inline constexpr int32_t kDeleteRequestRow = 19;
inline constexpr int32_t kDeleteFriendRow = 20;
inline constexpr int32_t kAlreadyRequestedRow = 21;
inline constexpr int32_t kRequestWithFullListRow = 22;
inline constexpr int32_t kAcceptWithFullListRow = 23;
inline constexpr int32_t kOwnNicknameRow = 24;

// Whether a list holds an entry with that user number.
template <typename List>
bool HoldsUser(const List& list, int64_t userNo) {
  for (const auto& entry : list.FriendDatas()) {
    if (entry && entry->UserNo() == userNo) return true;
  }
  return false;
}
