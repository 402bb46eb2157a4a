// Reads each input as the parameters of one message with the marshaler (into fresh values and into
// values kept from earlier inputs, as the stubs do) and with the plain reference reader, and traps
// when the two disagree: on whether the body is malformed, on how far it was read, or on any value
// (compared through their written bytes). The first input byte picks the message.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz/reader/ReferenceReader.h"
#include "online/protocol/MessageMarshaler.h"

namespace {

template <typename T>
void ReferenceRead(ReferenceReader& reader, T& value);

template <typename T>
void ReferenceReadPrimitive(ReferenceReader& reader, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = reader.Fixed(1) != 0;
  } else if constexpr (sizeof(T) == 1) {
    value = std::bit_cast<T>(static_cast<std::uint8_t>(reader.Fixed(1)));
  } else if constexpr (sizeof(T) == 2) {
    value = std::bit_cast<T>(static_cast<std::uint16_t>(reader.Fixed(2)));
  } else if constexpr (sizeof(T) == 4) {
    value = std::bit_cast<T>(static_cast<std::uint32_t>(reader.Fixed(4)));
  } else {
    value = std::bit_cast<T>(reader.Fixed(8));
  }
}

template <typename T>
void ReferenceRead(ReferenceReader& reader, std::vector<T>& values) {
  values.clear();
  const std::size_t count = reader.Count(WireSize<T>::kMinBytes);
  for (std::size_t i = 0; i < count && !reader.Malformed(); ++i) {
    T element{};
    ReferenceRead(reader, element);
    values.push_back(element);
  }
}

template <typename K, typename V>
void ReferenceRead(ReferenceReader& reader, platform::OrderedMap<K, V>& values) {
  values.Clear();
  const std::size_t count = reader.Count(WireSize<K>::kMinBytes + WireSize<V>::kMinBytes);
  std::vector<K> seen;
  for (std::size_t i = 0; i < count && !reader.Malformed(); ++i) {
    K key{};
    V value{};
    ReferenceRead(reader, key);
    ReferenceRead(reader, value);
    if (reader.Malformed()) return;
    for (const K& other : seen) {
      if (other == key) {
        reader.Fail();
        return;
      }
    }
    seen.push_back(key);
    values.Add(key, value);
  }
}

template <typename T>
void ReferenceRead(ReferenceReader& reader, T& value) {
  if constexpr (platform::net::wire::kIsPrimitive<T>) {
    ReferenceReadPrimitive(reader, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = reader.Text();
  } else {
    std::apply([&](auto&... fields) { (ReferenceRead(reader, fields), ...); }, wire_fields::Of(value));
  }
}

template <typename... T>
std::vector<std::uint8_t> Written(const std::tuple<T...>& values) {
  platform::net::Message message;
  std::apply([&](const auto&... value) { (MessageMarshaler::Write(message, value), ...); }, values);
  return {message.Bytes().begin(), message.Bytes().end()};
}

template <typename... T>
bool ReadAll(platform::net::Message& message, std::tuple<T...>& values) {
  return std::apply([&](auto&... value) { return (MessageMarshaler::Read(message, value) && ...); }, values);
}

template <typename... T>
void Compare(std::span<const std::uint8_t> body) {
  static std::tuple<T...> kept;  // what earlier inputs left, as a stub keeps it

  platform::net::Message fresh(body);
  std::tuple<T...> freshValues;
  const bool freshRead = ReadAll(fresh, freshValues);
  platform::net::Message again(body);
  const bool keptRead = ReadAll(again, kept);
  ReferenceReader reference(body);
  std::tuple<T...> referenceValues;
  std::apply([&](auto&... value) { (ReferenceRead(reference, value), ...); }, referenceValues);

  if (freshRead == reference.Malformed() || keptRead != freshRead) __builtin_trap();
  // A repeated key drops the message without marking the buffer; every other refusal marks it.
  if (fresh.IsMalformed() && !reference.Malformed()) __builtin_trap();
  if (!freshRead) return;
  if (fresh.ReadOffset() != reference.Offset() || again.ReadOffset() != reference.Offset()) __builtin_trap();
  const std::vector<std::uint8_t> expected = Written(referenceValues);
  if (Written(freshValues) != expected || Written(kept) != expected) __builtin_trap();
}

using Check = void (*)(std::span<const std::uint8_t>);
constexpr Check kChecks[] = {
    Compare<Replay, RepalyBettingData>,
    Compare<Stadium>,
    Compare<int32_t, std::vector<Mail>>,
    Compare<int32_t, User, int64_t, int8_t>,
    Compare<WinAccountMap, ShowAccountMap, QuinellaAccountMap, ExactaAccountMap>,
    Compare<int32_t, std::vector<PayOut>>,
    Compare<int32_t, std::vector<FriendInfomation>>,
    Compare<FriendDetail>,
    Compare<std::vector<Betting>>,
    Compare<platform::OrderedMap<int16_t, StadiumState>>,
    Compare<std::vector<int16_t>, std::vector<float>, std::string, std::vector<Horse>, bool>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t kinds = sizeof(kChecks) / sizeof(kChecks[0]);
  kChecks[data[0] % kinds](std::span<const std::uint8_t>(data + 1, size - 1));
  return 0;
}
