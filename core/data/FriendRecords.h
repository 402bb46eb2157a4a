#pragma once

#include <cstdint>
#include <string>

// A friend, a received friend request or a search result.
// "Infomation" is kept on purpose: the wire's record table (online/protocol/messages.txt) spells it so.
struct FriendInfomation {
  int64_t userNo_ = 0;
  std::string nickName_;
  int16_t zortaRank_ = 0;
  bool online_ = false;
};

// The detail of a friend or of the player. lastLogout is an OLE Automation date; a faceIndex of 0 is
// taken as 1 when stored.
struct FriendDetail {
  int64_t userNo = 0;
  std::string nickname;
  int16_t zortaRank = 0;
  int64_t zortaCoin = 0;
  float eariningRate = 0.0f;
  int64_t accruedPrize = 0;
  float win = 0.0f;
  float show = 0.0f;
  float quinella = 0.0f;
  float exacta = 0.0f;
  double lastLogout = 0.0;
  int8_t faceIndex = 0;
};
