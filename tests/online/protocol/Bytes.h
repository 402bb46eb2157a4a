/*
 * Converts between typed hexadecimal text, byte vectors and received messages for the protocol
 * tests. Hex builds a body, Received wraps one for a stub to process, and ToVector copies written
 * bytes so that they can be compared.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Message.h"
#include "platform/net/ReceivedMessage.h"

namespace protocol_test {

// Bytes typed as hexadecimal digits, two to a byte; spaces between them are for the reader.
inline std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> bytes;
  // Holds the first digit of a byte until the second arrives, and -1 between bytes: "4D" stores 4,
  // then pushes 4 * 16 + 13 = 77.
  int pending = -1;
  for (char c : text) {
    if (c == ' ') continue;
    // Throws on a character that is no hexadecimal digit, so a typing error stops the test.
    const int digit = std::stoi(std::string(1, c), nullptr, 16);
    if (pending < 0) {
      pending = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(pending * 16 + digit));
      pending = -1;
    }
  }
  return bytes;
}

inline std::vector<uint8_t> ToVector(std::span<const uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

inline platform::net::ReceivedMessage Received(
    std::vector<uint8_t> body, platform::net::HostID remote = platform::net::kHostIDServer,
    platform::net::EncryptMode mode = platform::net::EncryptMode::None) {
  return platform::net::ReceivedMessage(remote, mode, platform::net::Message(std::move(body)));
}

}  // namespace protocol_test
