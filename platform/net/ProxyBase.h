#pragma once

#include <span>
#include <string_view>

#include "platform/net/Message.h"
#include "platform/net/NetTypes.h"

namespace platform::net {

class Endpoint;

// Base of a message sender. A proxy sends through the client or server it is attached to; an
// attached proxy stays attached across disconnects and reconnects.
class ProxyBase {
 public:
  ProxyBase(const ProxyBase&) = delete;
  ProxyBase& operator=(const ProxyBase&) = delete;
  virtual ~ProxyBase();

  // The IDs this proxy sends; the same table for the proxy's whole life.
  virtual std::span<const RmiID> GetRmiIDList() const = 0;

  Endpoint* AttachedEndpoint() const { return endpoint_; }
  // What the attached endpoint answers (always no); no when not attached.
  bool SimplifiedEncoding() const;

  // Hands a written body to the attached endpoint for each remote. Fails when the proxy is not
  // attached, when the body holds a refused write, or when the endpoint does not take it.
  bool RmiSend(std::span<const HostID> remotes, const SendOption& option, const Message& message,
               std::string_view rmiName, RmiID rmiID);

 protected:
  ProxyBase() = default;

  // The body buffer of the last send, emptied, so that sending reuses its capacity instead of
  // allocating a new one each time. A send takes it for its duration (a send made meanwhile, say from
  // a handler run by a loopback, gets a fresh one) and gives it back; one over kMaxKeptBytes is let go.
  Message TakeSendBuffer();
  void GiveBackSendBuffer(Message&& message);
  static constexpr std::size_t kMaxKeptBytes = std::size_t{256} * 1024;

 private:
  friend class Endpoint;
  Endpoint* endpoint_ = nullptr;
  Message sendBuffer_;
};

}  // namespace platform::net
