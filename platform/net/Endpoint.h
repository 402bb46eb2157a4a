#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/Message.h"
#include "platform/net/NetTypes.h"
#include "platform/net/ReceivedMessage.h"

namespace platform::net {

class ProxyBase;
class StubBase;

// RMI IDs that the library keeps for itself: 0 and 60000 upwards.
bool IsReservedRmiID(RmiID id);

// What a client and a server share: attached proxies and stubs, the callbacks, and the queue that the
// pump drains. Nothing is ever called back outside the pump, and only on the thread that pumps.
class Endpoint {
 public:
  Endpoint(const Endpoint&) = delete;
  Endpoint& operator=(const Endpoint&) = delete;
  virtual ~Endpoint();  // detaches what is still attached

  // Refuse (false, with an error at the next pump) a list that holds a reserved ID or an ID that an
  // attached proxy (for a proxy) or stub (for a stub) already holds, and an object already attached.
  bool AttachProxy(ProxyBase& proxy);
  bool AttachStub(StubBase& stub);
  void DetachProxy(ProxyBase& proxy);
  void DetachStub(StubBase& stub);

  // There is one encoding; senders ask so that they can mirror the setting.
  bool SimplifiedEncoding() const { return false; }
  // Hooks that a stub calls after reading a message and when a bound operation refuses it.
  void PostCheckReadMessage(Message&, std::string_view /*rmiName*/) const {}
  void ReportNotImplementedRmi(RmiID, std::string_view /*rmiName*/) const {}

  // An opaque value handed to the stubs with every message from that host.
  void SetHostTag(HostID host, void* tag);
  void* HostTag(HostID host) const;

  // Sends one body to each remote. Answers true when every remote took it.
  virtual bool Send(std::span<const HostID> remotes, const SendOption& option, const Message& body,
                    RmiID rmiID) = 0;

  std::function<void(const ErrorInfo&)> OnError;
  std::function<void(const ErrorInfo&)> OnWarning;
  std::function<void(const ErrorInfo&)> OnInformation;
  // A callback or bound operation threw inside the pump. Without this callback the exception leaves
  // the pump.
  std::function<void(const std::exception&)> OnException;

 protected:
  enum class EventKind { Message, Error, Warning, Information, Join, Leave };
  struct Event {
    EventKind kind;
    ErrorInfo info;
    std::optional<ReceivedMessage> message;
  };

  Endpoint() = default;

  void Queue(EventKind kind, ErrorInfo info);
  void QueueMessage(ReceivedMessage&& message);
  // Forgets what is queued for host, so that nothing more of it is delivered.
  void DropQueuedFor(HostID host);
  // Delivers the queued events one at a time, in order. Re-entrant calls do nothing.
  void DeliverQueued();
  // Join and Leave mean different things to a client and a server.
  virtual void DeliverJoin(const ErrorInfo& info) = 0;
  virtual void DeliverLeave(const ErrorInfo& info) = 0;

 private:
  void Deliver(Event& event);
  void Dispatch(const ReceivedMessage& message);

  std::vector<ProxyBase*> proxies_;
  std::vector<StubBase*> stubs_;
  std::unordered_map<HostID, void*> host_tags_;
  std::deque<Event> events_;
  bool delivering_ = false;
};

}  // namespace platform::net
