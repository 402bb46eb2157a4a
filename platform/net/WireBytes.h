#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Little-endian loads and stores of the wire's fixed-size primitives, for readers and writers that have
// checked the bounds of a whole group of values once. A bool loads as true from any non-zero byte and
// stores as 01 or 00.
namespace platform::net::wire {

template <typename T>
inline constexpr bool kIsPrimitive =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> ||
    std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double>;

template <typename T>
requires kIsPrimitive<T>
inline T Load(const std::uint8_t* at) {
  if constexpr (std::is_same_v<T, bool>) {
    return *at != 0;
  } else if constexpr (std::endian::native == std::endian::little) {
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
  } else {
    using U = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      bits = static_cast<U>(bits | (static_cast<U>(at[i]) << (8 * i)));
    return std::bit_cast<T>(bits);
  }
}

template <typename T>
requires kIsPrimitive<T>
inline void Store(std::uint8_t* at, T value) {
  if constexpr (std::is_same_v<T, bool>) {
    *at = value ? 1 : 0;
  } else if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &value, sizeof(T));
  } else {
    using U = std::conditional_t<
        sizeof(T) == 1, std::uint8_t,
        std::conditional_t<sizeof(T) == 2, std::uint16_t,
                           std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    const auto bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

// Reads or writes one value at a cursor and moves the cursor past it.
template <typename T>
inline void Get(const std::uint8_t*& at, T& value) {
  value = Load<T>(at);
  at += sizeof(T);
}
template <typename T>
inline void Put(std::uint8_t*& at, T value) {
  Store(at, value);
  at += sizeof(T);
}

}  // namespace platform::net::wire
