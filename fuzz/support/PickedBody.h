#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/Message.h"

// A message body from a fuzz input: its first byte picks an ID of `ids`, written before the other bytes,
// or, past the table, leaves the ID to those bytes, so that every reader sees most of the inputs.
inline std::vector<uint8_t> PickedBody(const uint8_t* data, std::size_t size,
                                       std::span<const platform::net::RmiID> ids) {
  std::vector<uint8_t> body;
  if (size == 0) return body;
  const std::size_t pick = data[0];
  if (pick < ids.size()) {
    const platform::net::RmiID id = ids[pick];
    body = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
  }
  body.insert(body.end(), data + 1, data + size);
  return body;
}
