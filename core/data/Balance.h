#pragma once

#include <cstdint>
#include <limits>

// Adds to a balance, stopping at the type's limits: amounts come from the server, and an overflowing
// sum must not wrap into a wrong balance.
template <typename T>
T AddToBalance(T balance, T amount) {
  T sum{};
  if (__builtin_add_overflow(balance, amount, &sum)) {
    return amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  }
  return sum;
}

template <typename T>
T SubtractFromBalance(T balance, T amount) {
  T difference{};
  if (__builtin_sub_overflow(balance, amount, &difference)) {
    return amount > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
  }
  return difference;
}
