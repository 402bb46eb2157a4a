/*
 * Keeps the attached proxies and stubs and the queue of events that clients and servers share.
 * Network code appends events, and DeliverQueued later hands them out in order: messages go to the
 * stubs until one takes them, the rest to callbacks. Proxies and stubs are not owned; each holds a
 * pointer back to its endpoint, which must change together with the lists here.
 */
#include "platform/net/Endpoint.h"

#include <algorithm>
#include <string>

#include "platform/net/ProxyBase.h"
#include "platform/net/StubBase.h"

namespace platform::net {
namespace {

constexpr RmiID kFirstLibraryRmiID = 60000;

bool Holds(std::span<const RmiID> list, RmiID id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Why list may not join the attached ones, or empty when it may.
template <typename T>
std::string AttachRefusal(std::span<const RmiID> list, const std::vector<T*>& attached) {
  for (const RmiID id : list) {
    if (IsReservedRmiID(id)) return "RMI ID " + std::to_string(id) + " is reserved";
    for (const T* other : attached) {
      if (Holds(other->GetRmiIDList(), id)) return "RMI ID " + std::to_string(id) + " is already attached";
    }
  }
  return {};
}

}  // namespace

bool IsReservedRmiID(RmiID id) {
  // 59999 is the highest ID left for applications.
  return id == 0 || id >= kFirstLibraryRmiID;
}

Endpoint::~Endpoint() {
  // An attached object may outlive the endpoint, so its pointer is cleared and it can be attached
  // elsewhere.
  for (ProxyBase* proxy : proxies_) proxy->endpoint_ = nullptr;
  for (StubBase* stub : stubs_) stub->endpoint_ = nullptr;
}

bool Endpoint::AttachProxy(ProxyBase& proxy) {
  std::string refusal = proxy.endpoint_ != nullptr ? "the proxy is already attached"
                                                   : AttachRefusal(proxy.GetRmiIDList(), proxies_);
  // The whole list is checked before anything changes, so a refused proxy leaves no trace but the
  // queued error.
  if (!refusal.empty()) {
    Queue(EventKind::Error, {ErrorType::AttachRefused, kHostIDNone, "attach proxy: " + refusal});
    return false;
  }
  proxies_.push_back(&proxy);
  proxy.endpoint_ = this;
  return true;
}

bool Endpoint::AttachStub(StubBase& stub) {
  std::string refusal =
      stub.endpoint_ != nullptr ? "the stub is already attached" : AttachRefusal(stub.GetRmiIDList(), stubs_);
  if (!refusal.empty()) {
    Queue(EventKind::Error, {ErrorType::AttachRefused, kHostIDNone, "attach stub: " + refusal});
    return false;
  }
  stubs_.push_back(&stub);
  stub.endpoint_ = this;
  return true;
}

void Endpoint::DetachProxy(ProxyBase& proxy) {
  // Without this test, a proxy attached to another endpoint would lose its pointer while still
  // standing in that endpoint's list.
  if (proxy.endpoint_ != this) return;
  std::erase(proxies_, &proxy);
  proxy.endpoint_ = nullptr;
}

void Endpoint::DetachStub(StubBase& stub) {
  if (stub.endpoint_ != this) return;
  std::erase(stubs_, &stub);
  stub.endpoint_ = nullptr;
}

void Endpoint::SetHostTag(HostID host, void* tag) {
  // A null tag is stored as no entry, which HostTag reports as null as well.
  if (tag == nullptr) {
    host_tags_.erase(host);
  } else {
    host_tags_[host] = tag;
  }
}

void* Endpoint::HostTag(HostID host) const {
  const auto found = host_tags_.find(host);
  return found != host_tags_.end() ? found->second : nullptr;
}

void Endpoint::Queue(EventKind kind, ErrorInfo info) {
  events_.push_back({kind, std::move(info), std::nullopt});
}

void Endpoint::QueueMessage(ReceivedMessage&& message) {
  const HostID remote = message.RemoteHostID();
  events_.push_back({EventKind::Message, {ErrorType::Ok, remote, {}}, std::move(message)});
}

void Endpoint::DropQueuedFor(HostID host) {
  std::erase_if(events_, [host](const Event& event) { return event.info.remote == host; });
}

void Endpoint::DeliverQueued() {
  // Events queued during a nested call are not lost: the outer loop reaches them.
  if (delivering_) return;
  delivering_ = true;
  // Clears the flag even when an exception leaves the loop; otherwise later pumps would deliver
  // nothing.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{delivering_};
  while (!events_.empty()) {
    // Taken out of the queue before delivery, because a callback may queue more events or drop
    // waiting ones.
    Event event = std::move(events_.front());
    events_.pop_front();
    try {
      Deliver(event);
    } catch (const std::exception& thrown) {
      // The event that threw is already gone; those behind it wait for the next pump.
      if (!OnException) throw;
      OnException(thrown);
    }
  }
}

void Endpoint::Deliver(Event& event) {
  switch (event.kind) {
    case EventKind::Message:
      Dispatch(*event.message);
      break;
    case EventKind::Error:
      if (OnError) OnError(event.info);
      break;
    case EventKind::Warning:
      if (OnWarning) OnWarning(event.info);
      break;
    case EventKind::Information:
      if (OnInformation) OnInformation(event.info);
      break;
    case EventKind::Join:
      DeliverJoin(event.info);
      break;
    case EventKind::Leave:
      DeliverLeave(event.info);
      break;
  }
}

void Endpoint::Dispatch(const ReceivedMessage& message) {
  Message& body = message.GetReadOnlyMessage();
  void* const tag = HostTag(message.RemoteHostID());
  // By index: a bound operation may attach or detach stubs.
  for (std::size_t i = 0; i < stubs_.size(); ++i) {
    // A stub that declined may have read part of the body, so each one starts from the beginning.
    body.SetReadOffset(0);
    if (stubs_[i]->ProcessReceivedMessage(message, tag)) return;
  }
  if (OnWarning) {
    RmiID id = 0;
    body.SetReadOffset(0);
    const std::string what =
        body.ReadRmiID(id) ? "RMI ID " + std::to_string(id) : "a body shorter than an RMI ID";
    OnWarning({ErrorType::Ok, message.RemoteHostID(), "no stub took " + what});
  }
}

}  // namespace platform::net
