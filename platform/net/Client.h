#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/net/Endpoint.h"
#include "platform/net/Frame.h"
#include "platform/net/Link.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Socket.h"
#include "platform/net/Tls.h"

namespace platform::net {

struct TlsClientSettings {
  bool enabled = false;
  std::string caFile;      // empty: the system's certificate store
  std::string serverName;  // the name the certificate must carry; empty: serverIP
};

struct ConnectionParams {
  Guid protocolVersion;
  std::string serverIP;  // an address or a host name
  std::uint16_t serverPort = 0;
  bool enableAutoConnectionRecovery = false;
  TlsClientSettings tls;

  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds keepAliveInterval{1000};
  std::chrono::milliseconds peerTimeout{10000};
  std::chrono::milliseconds recoveryWindow{30000};
  std::chrono::milliseconds recoveryRetryInterval{500};
  std::size_t maxMessageLength = 8u << 20;
  std::size_t maxQueuedBytes = 64u << 20;
};

// The connection to one server (host ID 1). Everything it reports (the join result, the leave, errors,
// received messages) is delivered inside Pump, one at a time, in the order it happened.
class Client final : public Endpoint {
 public:
  enum class State { Disconnected, Connecting, Connected, Recovering };

  Client() = default;
  ~Client() override;

  // Starts connecting. The result comes only through OnJoinServerComplete at a later pump: Ok, or a
  // positive ErrorType. Answers false (and reports an error) while connecting or connected.
  bool Connect(const ConnectionParams& params);
  // Ends the session at once, also from inside a callback: nothing more of it is delivered, and there
  // is no leave callback. Attached proxies and stubs stay attached for the next Connect.
  void Disconnect();
  // Does the waiting network work and delivers what arrived. The only place anything is called back.
  void Pump();

  bool Send(std::span<const HostID> remotes, const SendOption& option, const Message& body,
            RmiID rmiID) override;

  State GetState() const { return state_; }
  HostID LocalHostID() const { return host_id_; }

  std::function<void(const ErrorInfo&)> OnJoinServerComplete;
  // The session is gone for good: closed by the server, broken, or not recovered in time.
  std::function<void(const ErrorInfo&)> OnLeaveServer;

  // Closes the TCP connection abruptly, as a network failure would; the session may recover.
  void SimulateTransportLoss();

 protected:
  void DeliverJoin(const ErrorInfo& info) override;
  void DeliverLeave(const ErrorInfo& info) override;

 private:
  void Service(Clock::time_point now);
  void StartAttempt(Clock::time_point now);
  void ReadHandshake(Clock::time_point now);
  void ReadSession();
  void OnTransportLost(ErrorInfo why, Clock::time_point now);
  void FailJoin(ErrorInfo why);
  void EndSession(ErrorInfo why);
  void Reset();
  void Report(EventKind kind, ErrorType type, std::string comment);

  ConnectionParams params_;
  State state_ = State::Disconnected;
  std::vector<Address> addresses_;
  std::size_t next_address_ = 0;
  ErrorInfo last_attempt_failure_;
  std::unique_ptr<TlsContext> tls_;
  std::unique_ptr<Link> link_;
  bool greeted_ = false;  // Hello or Resume sent on the current connection
  bool plain_warned_ = false;
  HostID host_id_ = kHostIDNone;
  frame::Token token_{};
  Clock::time_point connect_deadline_{};
  Clock::time_point recovery_deadline_{};
  Clock::time_point attempt_deadline_{};
  Clock::time_point next_attempt_{};
};

}  // namespace platform::net
