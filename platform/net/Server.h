#pragma once

#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/Endpoint.h"
#include "platform/net/Frame.h"
#include "platform/net/Link.h"
#include "platform/net/NetTypes.h"
#include "platform/net/Socket.h"
#include "platform/net/Tls.h"

namespace platform::net {

struct TlsServerSettings {
  bool enabled = false;
  std::string certificateFile;  // PEM, leaf first
  std::string privateKeyFile;   // PEM
};

struct ServerParams {
  Guid protocolVersion;
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port (see Port())
  TlsServerSettings tls;
  std::size_t maxClients = 1000;  // sessions at once; a hello past it is refused as ServerFull
  // Refusals for a full server are reported as one warning (OnWarning, type ServerFull, with the count)
  // at most this often, so a crowd at the door cannot flood the log.
  std::chrono::milliseconds refusalReportInterval{1000};

  std::chrono::milliseconds handshakeTimeout{5000};
  std::chrono::milliseconds keepAliveInterval{1000};
  std::chrono::milliseconds peerTimeout{10000};
  std::chrono::milliseconds recoveryWindow{30000};
  std::size_t maxMessageLength = 8u << 20;
  std::size_t maxQueuedBytes = 64u << 20;
};

// Accepts clients, gives each a host ID (2, 3, ...) and keeps its session, also across a lost
// connection when the client asked for recovery. One thread: everything happens inside Pump.
class Server final : public Endpoint {
 public:
  Server() = default;
  ~Server() override;

  // Listens; on failure answers false with the reason in failure.
  bool Start(const ServerParams& params, ErrorInfo* failure = nullptr);
  // Closes every session (the clients are told) and stops listening. No callbacks.
  void Stop();
  bool IsRunning() const { return listener_.IsOpen(); }
  std::uint16_t Port() const { return port_; }

  // Does the network work, waiting up to wait for something to happen, then delivers what arrived.
  void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds{0});

  bool Send(std::span<const HostID> remotes, const SendOption& option, const Message& body,
            RmiID rmiID) override;
  // Ends a client's session; the client is told. No leave callback, and nothing more of it is delivered.
  bool CloseConnection(HostID host);
  std::vector<HostID> Clients() const;
  std::size_t ClientCount() const { return sessions_.size(); }

  std::function<void(HostID)> OnClientJoin;
  std::function<void(HostID, const ErrorInfo&)> OnClientLeave;

  // Closes a client's TCP connection abruptly, as a network failure would; the session may recover.
  void SimulateTransportLoss(HostID host);

 protected:
  void DeliverJoin(const ErrorInfo& info) override;
  void DeliverLeave(const ErrorInfo& info) override;

 private:
  struct Pending {
    std::unique_ptr<Transport> transport;
    Clock::time_point deadline;
  };
  struct Session {
    explicit Session(const LinkLimits& limits) : link(limits) {}
    Link link;
    frame::Token token{};
    bool recovery = false;
    bool plainWarned = false;
    Clock::time_point detachedUntil{};  // when the link has no transport
  };

  void Poll(std::chrono::milliseconds wait);
  void AcceptWaiting(Clock::time_point now);
  void ServicePending(Clock::time_point now);
  // Answers whether the pending connection was settled (taken into a session or refused).
  bool Greet(Pending& pending, Clock::time_point now);
  void Welcome(Pending& pending, const frame::Hello& hello, Clock::time_point now);
  void Resume(Pending& pending, const frame::Resume& resume, Clock::time_point now);
  void Refuse(Pending& pending, frame::RejectReason reason);
  void CountFullRefusal();
  void ReportFullRefusals(Clock::time_point now);
  void ServiceSessions(Clock::time_point now);
  void ReadSession(HostID host, Session& session);
  void Detach(HostID host, Session& session, ErrorInfo why, Clock::time_point now);
  void EndSession(HostID host, ErrorInfo why);
  short ReadyEvents(int fd) const;
  LinkLimits Limits() const;

  ServerParams params_;
  Socket listener_;
  std::uint16_t port_ = 0;
  std::unique_ptr<TlsContext> tls_;
  std::vector<Pending> pending_;
  std::unordered_map<HostID, std::unique_ptr<Session>> sessions_;
  std::vector<HostID> ended_;  // sessions to erase after the current sweep
  HostID next_host_ = kHostIDServer + 1;
  std::vector<pollfd> poll_fds_;
  std::unordered_map<int, short> ready_;
  std::size_t unreported_full_refusals_ = 0;
  Clock::time_point next_refusal_report_{};
};

}  // namespace platform::net
