#pragma once

#include <chrono>
#include <span>
#include <string_view>

#include "platform/net/Message.h"
#include "platform/net/NetTypes.h"
#include "platform/net/ReceivedMessage.h"

namespace platform::net {

class Endpoint;

// What a call observer is told about one received call.
struct BeforeRmiSummary {
  RmiID rmiID = 0;
  std::string_view rmiName;
  HostID hostID = kHostIDNone;
  void* hostTag = nullptr;
};
struct AfterRmiSummary {
  RmiID rmiID = 0;
  std::string_view rmiName;
  HostID hostID = kHostIDNone;
  void* hostTag = nullptr;
  std::chrono::nanoseconds elapsedTime{0};
};

// Base of a message receiver. The endpoint offers each received message to its attached stubs in
// attach order, inside its pump; the first stub whose ProcessReceivedMessage answers true takes it.
// Before each offer the body's read position is at its start.
class StubBase {
 public:
  StubBase(const StubBase&) = delete;
  StubBase& operator=(const StubBase&) = delete;
  virtual ~StubBase();

  // The IDs this stub receives; the same table for the stub's whole life.
  virtual std::span<const RmiID> GetRmiIDList() const = 0;
  // Answers whether the message belonged to this stub. A stub that does not take a message leaves
  // its read position where it found it.
  virtual bool ProcessReceivedMessage(const ReceivedMessage& message, void* hostTag) = 0;

  Endpoint* AttachedEndpoint() const { return endpoint_; }

  // One line on stderr: a message claims to come from no host.
  void ShowHostIDZeroWarning(RmiID rmiID) const;
  // Reports to the attached endpoint; both are hooks that do nothing.
  void PostCheckReadMessage(Message& message, std::string_view rmiName) const;
  void ReportNotImplementedRmi(RmiID rmiID, std::string_view rmiName) const;

  // Switches for call observers; both off unless turned on.
  bool ProfilingEnabled() const { return profiling_; }
  void SetProfilingEnabled(bool on) { profiling_ = on; }
  bool CallTracingEnabled() const { return call_tracing_; }
  void SetCallTracingEnabled(bool on) { call_tracing_ = on; }

 protected:
  StubBase() = default;

 private:
  friend class Endpoint;
  Endpoint* endpoint_ = nullptr;
  bool profiling_ = false;
  bool call_tracing_ = false;
};

}  // namespace platform::net
