/*
 * Replaces the network for tests of senders: each Send appends a copy of its recipients, options,
 * body and RMI ID to sent, in call order, and nothing is transmitted.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/Endpoint.h"

namespace protocol_test {

// An endpoint that keeps every body handed to it instead of sending it.
class CapturingEndpoint : public platform::net::Endpoint {
 public:
  struct Sent {
    std::vector<platform::net::HostID> remotes;
    platform::net::SendOption option;
    std::vector<uint8_t> body;
    platform::net::RmiID rmiID = 0;
  };

  bool Send(std::span<const platform::net::HostID> remotes, const platform::net::SendOption& option,
            const platform::net::Message& body, platform::net::RmiID rmiID) override {
    // Copies the spans' contents, because the caller's buffers may be gone when a test reads sent.
    sent.push_back(
        {{remotes.begin(), remotes.end()}, option, {body.Bytes().begin(), body.Bytes().end()}, rmiID});
    // Reports success each time, so a sender's failure path does not run with this endpoint.
    return true;
  }

  std::vector<Sent> sent;

 protected:
  void DeliverJoin(const platform::net::ErrorInfo&) override {}
  void DeliverLeave(const platform::net::ErrorInfo&) override {}
};

}  // namespace protocol_test
