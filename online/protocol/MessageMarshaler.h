#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "online/protocol/WireFields.h"
#include "platform/net/Message.h"
#include "platform/text/OrderedMap.h"

// Reads and writes every value that a game message carries, in the byte form of the wire: primitives
// and texts through the message itself, records field by field in wire order (wire_fields::Of), lists
// and dictionaries as a compact scalar count followed by their elements (a dictionary's in insertion
// order).
//
// Read replaces the whole value, so that a value read into storage kept from an earlier message equals
// a freshly read one; the storage's capacity is reused. A body that ends early leaves the value it ends
// in, and every value after it, at zero, the empty text or an empty collection. Read answers false once
// the message is malformed (a bad count or text length, a list count whose elements could not fit in
// the bytes left, a repeated dictionary key); the caller then stops and drops the message. Write never
// fails on its own: a text over the limit marks the message with a write error, which the sender checks
// before it sends.
//
// Speed: a list of fixed-size values, and each run of fixed-size fields in a record, is bounds-checked
// once and then decoded or encoded straight from or into the body.
class MessageMarshaler {
 public:
  using Message = platform::net::Message;

  MessageMarshaler() = delete;

  // --- Primitives and texts ------------------------------------------------------------------------
  template <typename T>
  requires platform::net::wire::kIsPrimitive<T>
  static bool Read(Message& message, T& value) { return Checked(message, message.Read(value)); }
  static bool Read(Message& message, std::string& value) { return Checked(message, message.ReadText(value)); }
  template <typename T>
  requires platform::net::wire::kIsPrimitive<T>
  static void Write(Message& message, T value) { message.Write(value); }
  static void Write(Message& message, const std::string& value) { message.WriteText(value); }

  // --- Records ---------------------------------------------------------------------------------------
  template <WireRecord T>
  [[gnu::flatten]] static bool Read(Message& message, T& value) {
    auto fields = wire_fields::Of(value);
    return ReadFrom<0>(message, fields);
  }
  template <WireRecord T>
  [[gnu::flatten]] static void Write(Message& message, const T& value) {
    const auto fields = wire_fields::Of(value);
    WriteFrom<0>(message, fields);
  }

  // --- Lists: a count, then the elements. A count of zero or below gives an empty list. ------------
  template <typename T>
  static bool Read(Message& message, std::vector<T>& values) {
    std::size_t count = 0;
    if (!Checked(message, message.ReadCount(count, WireSize<T>::kMinBytes))) return false;
    // The count is bounded by the bytes left. Storage kept from an earlier message is overwritten in
    // place (its elements keep their capacity); storage too small is built anew.
    if (values.capacity() < count) [[unlikely]]
      return ReadFresh(message, count, values);
    values.resize(count);
    if constexpr (WireSize<T>::kFixed) {
      // The count was checked against the fixed size: every element is in the body.
      const std::uint8_t* at = message.ReadSpan(count * WireSize<T>::kMinBytes);
      if constexpr (std::is_same_v<T, Horse> && kHorseIsWireWithGap) {
        DecodeHorses(at, values);
      } else if constexpr (kSameInMemory<T>) {
        CopyBytes(values.data(), at, count * sizeof(T));
      } else {
        for (T& element : values) Decode(at, element);
      }
    } else {
      for (T& element : values) {
        if (!Read(message, element)) return false;
      }
    }
    return true;
  }
  template <typename T>
  static void Write(Message& message, const std::vector<T>& values) {
    message.WriteScalar(static_cast<int64_t>(values.size()));
    if constexpr (WireSize<T>::kFixed) {
      if (values.empty()) return;
      std::uint8_t* at = message.AppendSpan(values.size() * WireSize<T>::kMinBytes);
      if constexpr (kSameInMemory<T>) {
        CopyBytes(at, values.data(), values.size() * sizeof(T));
      } else {
#pragma GCC unroll 4
        for (const T& element : values) Encode(at, element);
      }
    } else {
      for (const T& element : values) Write(message, element);
    }
  }

  // --- Dictionaries: a count, then key and value of each entry. ------------------------------------
  // A key read twice makes the message malformed: the dictionary could not hold both entries, and a
  // guess at which one counts would hide a faulty peer.
  template <typename K, typename V>
  static bool Read(Message& message, platform::OrderedMap<K, V>& values) {
    values.Clear();
    std::size_t count = 0;
    if (!Checked(message, message.ReadCount(count, WireSize<K>::kMinBytes + WireSize<V>::kMinBytes)))
      return false;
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

  // --- Sizes -----------------------------------------------------------------------------------------
  // At least the bytes Write appends for value, and near it: a sender reserves this much up front.
  template <typename T>
  static std::size_t EstimateBytes(const T& value) {
    if constexpr (WireSize<T>::kFixed) {
      return WireSize<T>::kMinBytes;
    } else if constexpr (std::is_same_v<T, std::string>) {
      return kMaxCountBytes + 2 * value.size();  // UTF-16 never has more units than UTF-8 has bytes
    } else if constexpr (WireRecord<T>) {
      return std::apply([](const auto&... fields) { return (EstimateBytes(fields) + ...); },
                        wire_fields::Of(value));
    } else {
      std::size_t bytes = kMaxCountBytes;
      for (const auto& element : value) bytes += EstimateElement(element);
      return bytes;
    }
  }

 private:
  static constexpr std::size_t kMaxCountBytes = 10;

  template <typename T>
  static std::size_t EstimateElement(const T& element) {
    return EstimateBytes(element);
  }
  template <typename K, typename V>
  static std::size_t EstimateElement(const std::pair<K, V>& entry) {
    return EstimateBytes(entry.first) + EstimateBytes(entry.second);
  }

  // --- Records, run by run ------------------------------------------------------------------------
  // Consecutive fixed-size fields form a run that is bounds-checked once and then decoded or encoded
  // straight from or into the body (a whole Horse, the eighteen numbers after a User's nickname).
  // A body that ends inside a run falls back to reading field by field, which keeps the fields that fit.
  template <typename Tuple, std::size_t I>
  using FieldAt = std::remove_cvref_t<std::tuple_element_t<I, Tuple>>;

  template <typename Tuple, std::size_t I>
  static constexpr std::size_t FixedRunEnd() {
    if constexpr (I < std::tuple_size_v<Tuple>) {
      if constexpr (WireSize<FieldAt<Tuple, I>>::kFixed)
        return FixedRunEnd<Tuple, I + 1>();
      else
        return I;
    } else {
      return I;
    }
  }
  template <std::size_t Start, typename Tuple, std::size_t... K>
  static constexpr std::size_t RunBytes(std::index_sequence<K...>) {
    return (std::size_t{0} + ... + WireSize<FieldAt<Tuple, Start + K>>::kMinBytes);
  }

  template <std::size_t I, typename Tuple>
  static bool ReadFrom(Message& message, Tuple& fields) {
    if constexpr (I == std::tuple_size_v<Tuple>) {
      return true;
    } else {
      constexpr std::size_t end = FixedRunEnd<Tuple, I>();
      if constexpr (end == I) {
        if (!Read(message, std::get<I>(fields))) return false;
        return ReadFrom<I + 1>(message, fields);
      } else {
        using Run = std::make_index_sequence<end - I>;
        if (const std::uint8_t* at = message.ReadSpan(RunBytes<I, Tuple>(Run{}))) {
          DecodeRun<I>(at, fields, Run{});
        } else if (!ReadRunFieldByField<I>(message, fields, Run{})) {
          return false;
        }
        return ReadFrom<end>(message, fields);
      }
    }
  }
  template <std::size_t Start, typename Tuple, std::size_t... K>
  static void DecodeRun(const std::uint8_t*& at, Tuple& fields, std::index_sequence<K...>) {
    (Decode(at, std::get<Start + K>(fields)), ...);
  }
  template <std::size_t Start, typename Tuple, std::size_t... K>
  static bool ReadRunFieldByField(Message& message, Tuple& fields, std::index_sequence<K...>) {
    return (Read(message, std::get<Start + K>(fields)) && ...);
  }

  template <std::size_t I, typename Tuple>
  static void WriteFrom(Message& message, const Tuple& fields) {
    if constexpr (I < std::tuple_size_v<Tuple>) {
      constexpr std::size_t end = FixedRunEnd<Tuple, I>();
      if constexpr (end == I) {
        Write(message, std::get<I>(fields));
        WriteFrom<I + 1>(message, fields);
      } else {
        using Run = std::make_index_sequence<end - I>;
        std::uint8_t* at = message.AppendSpan(RunBytes<I, Tuple>(Run{}));
        EncodeRun<I>(at, fields, Run{});
        WriteFrom<end>(message, fields);
      }
    }
  }
  template <std::size_t Start, typename Tuple, std::size_t... K>
  static void EncodeRun(std::uint8_t*& at, const Tuple& fields, std::index_sequence<K...>) {
    (Encode(at, std::get<Start + K>(fields)), ...);
  }

  // A list read into storage too small for it (the first message of its kind) is built in one pass,
  // each element made as it is read rather than first cleared and then overwritten. Out of line, so
  // that the path that reuses storage, taken by every message after the first, stays small.
  template <typename T>
  [[gnu::noinline]] static bool ReadFresh(Message& message, std::size_t count, std::vector<T>& values) {
    if constexpr (WireSize<T>::kFixed) {
      const std::uint8_t* at = message.ReadSpan(count * WireSize<T>::kMinBytes);
      values.assign(Decoding<T>{at}, Decoding<T>{at + count * WireSize<T>::kMinBytes});
    } else {
      values.clear();
      values.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        if (!Read(message, values.emplace_back())) return false;
      }
    }
    return true;
  }

  // Copies a list's bytes. Most lists are short (a runner's last twenty ranks): up to 32 bytes move as
  // two overlapping fixed-size copies, which the compiler makes a few register moves, instead of a
  // call to memcpy.
  static void CopyBytes(void* to, const void* from, std::size_t bytes) {
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
    if (bytes > 32) {
      std::memcpy(out, in, bytes);
    } else if (bytes >= 16) {
      Move<16>(out, in);
      Move<16>(out + bytes - 16, in + bytes - 16);
    } else if (bytes >= 8) {
      Move<8>(out, in);
      Move<8>(out + bytes - 8, in + bytes - 8);
    } else if (bytes >= 4) {
      Move<4>(out, in);
      Move<4>(out + bytes - 4, in + bytes - 4);
    } else {
      for (std::size_t i = 0; i < bytes; ++i) out[i] = in[i];
    }
  }
  template <std::size_t N>
  static void Move(unsigned char* out, const unsigned char* in) {
    unsigned char block[N];
    std::memcpy(block, in, N);
    std::memcpy(out, block, N);
  }

  // The fixed-size values of a bounds-checked span, decoded as they are visited: a vector built from a
  // pair of these is made in one pass.
  template <typename T>
  struct Decoding {
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T;

    const std::uint8_t* at;

    T operator*() const {
      T value;
      const std::uint8_t* cursor = at;
      Decode(cursor, value);
      return value;
    }
    Decoding& operator++() {
      at += WireSize<T>::kMinBytes;
      return *this;
    }
    Decoding operator++(int) {
      Decoding before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Decoding&) const = default;
  };

  // A fixed-size value at a cursor whose bounds were checked.
  template <typename T>
  static void Decode(const std::uint8_t*& at, T& value) {
    if constexpr (std::is_same_v<T, Horse> && kHorseIsWireWithGap) {
      DecodeHorse(at, value);
    } else if constexpr (platform::net::wire::kIsPrimitive<T>) {
      platform::net::wire::Get(at, value);
    } else {
      std::apply([&](auto&... fields) { (Decode(at, fields), ...); }, wire_fields::Of(value));
    }
  }
  template <typename T>
  static void Encode(std::uint8_t*& at, const T& value) {
    if constexpr (std::is_same_v<T, Horse> && kHorseIsWireWithGap) {
      EncodeHorse(at, value);
    } else if constexpr (platform::net::wire::kIsPrimitive<T>) {
      platform::net::wire::Put(at, value);
    } else {
      std::apply([&](const auto&... fields) { (Encode(at, fields), ...); }, wire_fields::Of(value));
    }
  }

  // Numbers (not flags, which must read as 0 or 1) whose wire form is their form in memory: a list of
  // them moves as one copy.
  template <typename T>
  static constexpr bool kSameInMemory =
      std::endian::native == std::endian::little&& platform::net::wire::kIsPrimitive<T> &&
      !std::is_same_v<T, bool>;

  // A replay is mostly horses (a dozen per frame), so they get a path of their own: on a little-endian
  // host whose Horse lays out its position as two adjacent floats and its flags as adjacent bytes, a
  // horse moves as three copies (lane, position, flags) instead of six fields. Flags are made 0 or 1
  // whatever the byte on the wire.
  static constexpr bool kHorseIsWireWithGap =
      std::endian::native == std::endian::little && sizeof(glm::vec2) == 8 && offsetof(glm::vec2, y) == 4 &&
      offsetof(Horse, courseLuckInvoked_) == offsetof(Horse, gameLuckInvoked_) + 1;

  static void DecodeHorse(const std::uint8_t*& at, Horse& horse) {
    std::uint16_t flags = 0;
    std::memcpy(&flags, at + 10, 2);
    if ((flags & 0xFEFEu) != 0) flags = NormalFlags(flags);
    CopyHorse(at, horse, flags);
  }
  // A list of horses copies the flags as they are and mends the list afterwards in the rare case that
  // a flag byte was neither 0 nor 1.
  static void DecodeHorses(const std::uint8_t*& at, std::vector<Horse>& horses) {
    std::uint16_t stray = 0;
#pragma GCC unroll 4
    for (Horse& horse : horses) {
      std::uint16_t flags = 0;
      std::memcpy(&flags, at + 10, 2);
      stray = static_cast<std::uint16_t>(stray | flags);
      CopyHorse(at, horse, flags);
    }
    if ((stray & 0xFEFEu) == 0) return;
    for (Horse& horse : horses) {
      std::uint16_t flags = 0;
      std::memcpy(&flags, FlagBytes(horse), 2);
      flags = NormalFlags(flags);
      std::memcpy(FlagBytes(horse), &flags, 2);
    }
  }
  static std::uint16_t NormalFlags(std::uint16_t flags) {
    return static_cast<std::uint16_t>(((flags & 0x00FFu) != 0 ? 1u : 0u) |
                                      ((flags & 0xFF00u) != 0 ? 0x100u : 0u));
  }
  static unsigned char* FlagBytes(Horse& horse) {
    return reinterpret_cast<unsigned char*>(&horse) + offsetof(Horse, gameLuckInvoked_);
  }
  static void CopyHorse(const std::uint8_t*& at, Horse& horse, std::uint16_t flags) {
    std::memcpy(&horse.laneNumber_, at, 2);
    std::memcpy(static_cast<void*>(&horse.position_), at + 2, 8);
    std::memcpy(FlagBytes(horse), &flags, 2);
    at += 12;
  }
  static void EncodeHorse(std::uint8_t*& at, const Horse& horse) {
    std::memcpy(at, &horse.laneNumber_, 2);
    std::memcpy(at + 2, static_cast<const void*>(&horse.position_), 8);
    std::memcpy(at + 10, reinterpret_cast<const unsigned char*>(&horse) + offsetof(Horse, gameLuckInvoked_),
                2);
    at += 12;
  }

  // A read that fails because the body ended is no error: the value stays at its reset value, and so
  // does every value after it. The body counts as used up, so that a shorter value read later never
  // takes the bytes that a longer one could not use.
  static bool Checked(Message& message, bool read) {
    if (!read && !message.IsMalformed()) message.SetReadOffset(message.Length());
    return !message.IsMalformed();
  }
};
