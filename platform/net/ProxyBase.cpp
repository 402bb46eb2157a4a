/*
 * Passes written bodies to the attached endpoint and recycles one body buffer between sends.
 */
#include "platform/net/ProxyBase.h"

#include <cstdio>

#include "platform/net/Endpoint.h"

namespace platform::net {

ProxyBase::~ProxyBase() {
  // Detaching here keeps the endpoint from holding on to a destroyed proxy.
  if (endpoint_ != nullptr) endpoint_->DetachProxy(*this);
}

bool ProxyBase::SimplifiedEncoding() const {
  return endpoint_ != nullptr && endpoint_->SimplifiedEncoding();
}

bool ProxyBase::RmiSend(std::span<const HostID> remotes, const SendOption& option, const Message& message,
                        std::string_view /*rmiName*/, RmiID rmiID) {
  if (endpoint_ == nullptr) {
    std::fprintf(stderr, "net: send of RMI ID %u through a proxy that is not attached\n", unsigned{rmiID});
    return false;
  }
  if (message.HasWriteError()) return false;
  return endpoint_->Send(remotes, option, message, rmiID);
}

Message ProxyBase::TakeSendBuffer() {
  Message message = std::move(sendBuffer_);
  // A send nested inside the current one must find a fresh buffer here, not a moved-from one.
  sendBuffer_ = Message();
  message.Clear();
  return message;
}

void ProxyBase::GiveBackSendBuffer(Message&& message) {
  // Anything larger is freed with the caller's message.
  if (message.Capacity() <= kMaxKeptBytes) sendBuffer_ = std::move(message);
}

}  // namespace platform::net
