#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/data/MessageRecords.h"
#include "platform/net/Message.h"
#include "platform/text/OrderedMap.h"

// Reads and writes every value that a game message carries, in the byte form of the wire: primitives
// and texts through the message itself, records field by field in wire order, lists and dictionaries as
// a compact scalar count followed by their elements (a dictionary's in insertion order).
//
// Read always makes a new value. A body that ends early leaves the value it ends in, and every value
// after it, at zero, the empty text or an empty collection. Read answers false once the message is
// malformed (a bad count or text length, a repeated dictionary key); the caller then stops and drops
// the message. Write never fails on its own: a text over the limit marks the message with a write
// error, which the sender checks before it sends.
class MessageMarshaler {
 public:
  using Message = platform::net::Message;

  MessageMarshaler() = delete;

  // Primitives and texts.
  static bool Read(Message& message, bool& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, int8_t& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, int16_t& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, int32_t& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, int64_t& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, float& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, double& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, std::string& value) { return Checked(message, message.ReadText(value)); }
  static void Write(Message& message, bool value) { message.Write(value); }
  static void Write(Message& message, int8_t value) { message.Write(value); }
  static void Write(Message& message, int16_t value) { message.Write(value); }
  static void Write(Message& message, int32_t value) { message.Write(value); }
  static void Write(Message& message, int64_t value) { message.Write(value); }
  static void Write(Message& message, float value) { message.Write(value); }
  static void Write(Message& message, double value) { message.Write(value); }
  static void Write(Message& message, const std::string& value) { message.WriteText(value); }

  // Records.
  static bool Read(Message& message, User& value);
  static bool Read(Message& message, Betting& value);
  static bool Read(Message& message, StadiumState& value);
  static bool Read(Message& message, Stadium& value);
  static bool Read(Message& message, Entrant& value);
  static bool Read(Message& message, WinningProb& value);
  static bool Read(Message& message, Reward& value);
  static bool Read(Message& message, Mail& value);
  static bool Read(Message& message, Replay& value);
  static bool Read(Message& message, Frame& value);
  static bool Read(Message& message, Horse& value);
  static bool Read(Message& message, glm::vec2& value);
  static bool Read(Message& message, Record& value);
  static bool Read(Message& message, PayoutRatio& value);
  static bool Read(Message& message, RepalyBettingData& value);
  static bool Read(Message& message, PayOut& value);
  static bool Read(Message& message, FriendInfomation& value);
  static bool Read(Message& message, FriendDetail& value);
  static bool Read(Message& message, WinAccountMap& value) { return ReadAccounts(message, value); }
  static bool Read(Message& message, ShowAccountMap& value) { return ReadAccounts(message, value); }
  static bool Read(Message& message, QuinellaAccountMap& value) { return ReadAccounts(message, value); }
  static bool Read(Message& message, ExactaAccountMap& value) { return ReadAccounts(message, value); }

  static void Write(Message& message, const User& value);
  static void Write(Message& message, const Betting& value);
  static void Write(Message& message, const StadiumState& value);
  static void Write(Message& message, const Stadium& value);
  static void Write(Message& message, const Entrant& value);
  static void Write(Message& message, const WinningProb& value);
  static void Write(Message& message, const Reward& value);
  static void Write(Message& message, const Mail& value);
  static void Write(Message& message, const Replay& value);
  static void Write(Message& message, const Frame& value);
  static void Write(Message& message, const Horse& value);
  static void Write(Message& message, const glm::vec2& value);
  static void Write(Message& message, const Record& value);
  static void Write(Message& message, const PayoutRatio& value);
  static void Write(Message& message, const RepalyBettingData& value);
  static void Write(Message& message, const PayOut& value);
  static void Write(Message& message, const FriendInfomation& value);
  static void Write(Message& message, const FriendDetail& value);
  static void Write(Message& message, const WinAccountMap& value) { WriteAccounts(message, value); }
  static void Write(Message& message, const ShowAccountMap& value) { WriteAccounts(message, value); }
  static void Write(Message& message, const QuinellaAccountMap& value) { WriteAccounts(message, value); }
  static void Write(Message& message, const ExactaAccountMap& value) { WriteAccounts(message, value); }

  // Pair<short, short> (a lane pair) and Pair<long, float> (gold and odds): First, then Second.
  template <typename T, typename U>
  static bool Read(Message& message, Pair<T, U>& value) {
    value = Pair<T, U>();
    return Read(message, value.First) && Read(message, value.Second);
  }
  template <typename T, typename U>
  static void Write(Message& message, const Pair<T, U>& value) {
    Write(message, value.First);
    Write(message, value.Second);
  }

  // Lists: a count, then the elements. A count of zero or below gives an empty list.
  template <typename T>
  static bool Read(Message& message, std::vector<T>& values) {
    values.clear();
    std::size_t count = 0;
    if (!Checked(message, message.ReadCount(count))) return false;
    values.resize(count);  // bounded: the message refuses a count larger than the bytes left
    for (T& element : values) {
      if (!Read(message, element)) return false;
    }
    return true;
  }
  template <typename T>
  static void Write(Message& message, const std::vector<T>& values) {
    message.WriteScalar(static_cast<int64_t>(values.size()));
    for (const T& element : values) Write(message, element);
  }

  // Dictionaries: a count, then key and value of each entry. A key read twice makes the message
  // malformed: the dictionary could not hold both entries, and a guess at which one counts would hide
  // a faulty peer.
  template <typename K, typename V>
  static bool Read(Message& message, platform::OrderedMap<K, V>& values) {
    values.Clear();
    std::size_t count = 0;
    if (!Checked(message, message.ReadCount(count))) return false;
    values.Reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      K key{};
      V value{};
      if (!Read(message, key) || !Read(message, value)) return false;
      if (!values.Add(std::move(key), std::move(value))) return false;
    }
    return true;
  }
  template <typename K, typename V>
  static void Write(Message& message, const platform::OrderedMap<K, V>& values) {
    message.WriteScalar(static_cast<int64_t>(values.Count()));
    for (const auto& [key, value] : values) {
      Write(message, key);
      Write(message, value);
    }
  }

 private:
  // A read that fails because the body ended is no error: the value stays at its reset value, and so
  // does every value after it. The body counts as used up, so that a shorter value read later never
  // takes the bytes that a longer one could not use.
  static bool Checked(Message& message, bool read) {
    if (!read && !message.IsMalformed()) message.SetReadOffset(message.Length());
    return !message.IsMalformed();
  }

  template <typename T>
  static bool ReadAccounts(Message& message, AccountMapT<T>& value) {
    value.total_ = 0;
    return Read(message, value.total_) && Read(message, value.accounts_);
  }
  template <typename T>
  static void WriteAccounts(Message& message, const AccountMapT<T>& value) {
    Write(message, value.total_);
    Write(message, value.accounts_);
  }
};
