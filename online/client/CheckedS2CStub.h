#pragma once

#include <functional>

#include "online/protocol/S2CStub.h"

// The notification receiver, telling its owner of each message of its own that arrived but reached
// no handler: one dropped whole as malformed. The owner's bound handlers mark each delivery.
class CheckedS2CStub : public S2C::Stub {
 public:
  bool ProcessReceivedMessage(const platform::net::ReceivedMessage& received, void* hostTag) override;

  void MarkDelivered() { _delivered = true; }

  std::function<void(platform::net::RmiID)> OnDropped;

 private:
  bool _delivered = false;
};
